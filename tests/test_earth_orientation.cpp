// The IERS 14 C04 series and Delta T (TT - UT1): the compiled tables against the data set
// earth-rotation, the interpolation on the series' days and across leap seconds, Delta T against
// ERFA given the same UT1 - UTC, the seams between its sources, the extrapolation's stated error
// replayed over the series, and the way back from UT1.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data_dir.h"
#include "time/earth_orientation.h"
#include "time/leap_seconds.h"

namespace {

using qarn::DeltaTKind;
using qarn::DeltaTSource;

const double kDay = 86400.0;
const double kMjdZero = 2400000.5;
const double kMicroArcsecondInRadians = 1e-6 / 3600.0 * M_PI / 180.0;
const int kLastDay = qarn::kIersFirstDay + qarn::kIersDays - 1;

// The TT Julian date of 0h UTC of the day `mjd`, through ERFA.
double ttOf0hUtc(double mjd) {
    double tai1, tai2, tt1, tt2;
    eraUtctai(kMjdZero, mjd, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    return tt1 + tt2;
}

TEST(EarthOrientationTables, MatchTheDataSetRowByRow) {
    // The rows that identify the set without the data: 1962-01-01 and 2022-11-29, the first and last
    // spline pieces and the parabola.
    EXPECT_EQ(qarn::kIersDays, 22248);
    EXPECT_EQ(qarn::iersRows[0].ut1MinusUtc, 326338);
    EXPECT_EQ(qarn::iersRows[0].x, -12700);
    EXPECT_EQ(qarn::iersRows[0].y, 213000);
    EXPECT_EQ(qarn::iersRows[qarn::kIersDays - 1].ut1MinusUtc, -192085);
    EXPECT_EQ(qarn::iersRows[qarn::kIersDays - 1].dY, -70);
    EXPECT_EQ(qarn::kSmh2020Rows, 58);
    EXPECT_EQ(qarn::smh2020Splines[0].year0, -720.0);
    EXPECT_EQ(qarn::smh2020Splines[0].a0, 20371.848);
    EXPECT_EQ(qarn::smh2020Splines[qarn::kSmh2020Rows - 1].year1, 2019.0);
    EXPECT_EQ(qarn::kSmh2020ParabolaOffset, -320.0);
    EXPECT_EQ(qarn::kSmh2020ParabolaCoefficient, 32.5);
    EXPECT_EQ(qarn::kSmh2020ParabolaEpoch, 1825.0);

    REQUIRE_DATA_FOLDER();
    const std::string series = dataFile("earth-rotation/eopc04_IAU2000.62-now");
    std::vector<std::vector<double>> rows;
    for (const auto& row : readDataRows(series))
        if (row.size() == 16) rows.push_back(row);
    ASSERT_EQ(rows.size(), static_cast<size_t>(qarn::kIersDays)) << "missing or short: " << series;
    for (int i = 0; i < qarn::kIersDays; ++i) {
        const std::vector<double>& r = rows[i];
        const qarn::IersRow& t = qarn::iersRows[i];
        ASSERT_EQ(r[3], qarn::kIersFirstDay + i) << "row " << i;
        ASSERT_EQ(t.ut1MinusUtc, std::llround(r[6] * 1e7)) << "MJD " << r[3];
        ASSERT_EQ(t.x, std::llround(r[4] * 1e6)) << "MJD " << r[3];
        ASSERT_EQ(t.y, std::llround(r[5] * 1e6)) << "MJD " << r[3];
        ASSERT_EQ(t.dX, std::llround(r[8] * 1e6)) << "MJD " << r[3];
        ASSERT_EQ(t.dY, std::llround(r[9] * 1e6)) << "MJD " << r[3];
        ASSERT_EQ(t.ut1Error, std::llround(r[12] * 1e7)) << "MJD " << r[3];
    }
    const std::string splines = dataFile("earth-rotation/deltat_smh2020.txt");
    const auto pieces = readDataRows(splines);
    ASSERT_EQ(pieces.size(), static_cast<size_t>(qarn::kSmh2020Rows)) << "missing or short: " << splines;
    for (int i = 0; i < qarn::kSmh2020Rows; ++i) {
        const qarn::DeltaTSpline& s = qarn::smh2020Splines[i];
        const double table[6] = {s.year0, s.year1, s.a0, s.a1, s.a2, s.a3};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(table[k], pieces[i][k]) << "piece " << i << " column " << k;
    }
}

// On its own days the series gives back the table's numbers (to far below their last unit, 1e-7 s
// and 1e-6"), the cubic passing through each day; between days UT1 - UTC stays within the two
// days' values plus the curvature of a day (a few ms in any year).
TEST(IersSeries, GivesTheTableOnItsOwnDays) {
    qarn::EarthOrientationValues v{};
    for (int i = 0; i < qarn::kIersDays; ++i) {
        const qarn::IersRow& r = qarn::iersRows[i];
        ASSERT_TRUE(qarn::iersSeries(qarn::kIersFirstDay + i, v)) << i;
        ASSERT_NEAR(v.ut1MinusUtc, r.ut1MinusUtc * 1e-7, 1e-10) << "MJD " << qarn::kIersFirstDay + i;
        ASSERT_NEAR(v.x, r.x * kMicroArcsecondInRadians, 1e-9 * kMicroArcsecondInRadians) << i;
        ASSERT_NEAR(v.y, r.y * kMicroArcsecondInRadians, 1e-9 * kMicroArcsecondInRadians) << i;
        ASSERT_NEAR(v.dX, r.dX * kMicroArcsecondInRadians, 1e-9 * kMicroArcsecondInRadians) << i;
        ASSERT_NEAR(v.dY, r.dY * kMicroArcsecondInRadians, 1e-9 * kMicroArcsecondInRadians) << i;
        double tai = 0.0;
        ASSERT_TRUE(qarn::taiMinusUtc(qarn::kIersFirstDay + i, 0.0, tai));
        ASSERT_NEAR(v.ut1MinusTai, v.ut1MinusUtc - tai, 1e-12);
    }
    for (int i = 0; i + 1 < qarn::kIersDays; i += 37) {
        const double mjd = qarn::kIersFirstDay + i, a = qarn::iersRows[i].ut1MinusUtc * 1e-7;
        double b = qarn::iersRows[i + 1].ut1MinusUtc * 1e-7;
        if (std::fabs(b - a) > 0.05) continue;  // a step of UTC at the next midnight
        ASSERT_TRUE(qarn::iersSeries(mjd + 0.5, v));
        EXPECT_GT(v.ut1MinusUtc, std::fmin(a, b) - 0.005) << "MJD " << mjd + 0.5;
        EXPECT_LT(v.ut1MinusUtc, std::fmax(a, b) + 0.005) << "MJD " << mjd + 0.5;
    }
    // The ends, and just beyond them.
    EXPECT_TRUE(qarn::iersSeries(qarn::kIersFirstDay, v));
    EXPECT_TRUE(qarn::iersSeries(kLastDay, v));
    EXPECT_FALSE(qarn::iersSeries(qarn::kIersFirstDay - 1e-6, v));
    EXPECT_FALSE(qarn::iersSeries(kLastDay + 1e-6, v));
}

// Across a step of UTC, UT1 - TAI runs on as it did (its change over the last microday before
// midnight and the first after are both under 1e-8 s), while UT1 - UTC takes the whole step: the
// leap seconds of 1972-07-01, 1998-12-31/1999-01-01 and 2016/2017, and the 0.1 s step of the early
// UTC on 1963-11-01.
TEST(IersSeries, InterpolatesUt1MinusTaiAcrossStepsOfUtc) {
    struct Case {
        double day;  // MJD of the midnight with the step
        double step;
    };
    const Case cases[] = {{41499.0, 1.0}, {51179.0, 1.0}, {57754.0, 1.0}, {38334.0, 0.1}};
    for (const Case& c : cases) {
        qarn::EarthOrientationValues before{}, after{}, earlier{};
        ASSERT_TRUE(qarn::iersSeries(c.day - 1e-6, before));
        ASSERT_TRUE(qarn::iersSeries(c.day, after));
        ASSERT_TRUE(qarn::iersSeries(c.day - 2e-6, earlier));
        EXPECT_NEAR(after.ut1MinusTai - before.ut1MinusTai, before.ut1MinusTai - earlier.ut1MinusTai, 1e-8) << c.day;
        EXPECT_NEAR(after.ut1MinusUtc - before.ut1MinusUtc, c.step, 1e-8) << c.day;
        // UT1 - UTC on the day of a leap second is that of the old offset to its last second,
        // 23:59:60.5 included (the fraction 86400.5 / 86401).
        qarn::EarthOrientationValues leap{};
        ASSERT_TRUE(qarn::iersSeries(c.day - 1.0 + 86400.5 / 86401.0, leap));
        EXPECT_NEAR(leap.ut1MinusUtc, before.ut1MinusUtc, 1e-4) << c.day;
    }
}

// Delta T from the series against ERFA's UTC -> TAI -> TT and UTC -> UT1 (eraUtcut1) given the
// UT1 - UTC of the series at the same date: within 1 us at dates across 1972-2022, a leap second
// included.  Before 1972 ERFA applies UT1 - UTC with TAI - UTC of 0h of the day, whereas the series
// means the instant's, which differ by the early UTC's drift (up to 2.6 ms in a day): there the
// comparison is at 0h.
TEST(ModernDeltaT, AgreesWithErfaGivenTheSameUt1MinusUtc) {
    std::vector<std::pair<double, double>> dates;  // (MJD, fraction)
    for (double mjd = 41317.0; mjd < kLastDay; mjd += 97.0) dates.push_back({mjd, std::fmod(mjd * 0.137, 1.0)});
    for (double mjd = qarn::kIersFirstDay; mjd < 41317.0; mjd += 61.0) dates.push_back({mjd, 0.0});
    dates.push_back({57753.0, 86400.5 / 86401.0});  // 2016-12-31T23:59:60.5
    dates.push_back({57754.0, 0.0});
    dates.push_back({kLastDay, 0.0});
    double worst = 0.0;
    for (const auto& d : dates) {
        qarn::EarthOrientationValues v{};
        ASSERT_TRUE(qarn::iersSeries(d.first + d.second, v));
        double tai1, tai2, tt1, tt2, ut11, ut12;
        // The day in the first part, so that the second keeps the fraction to 1e-16 day.
        ASSERT_EQ(eraUtctai(kMjdZero + d.first, d.second, &tai1, &tai2), 0);
        ASSERT_EQ(eraTaitt(tai1, tai2, &tt1, &tt2), 0);
        ASSERT_EQ(eraUtcut1(kMjdZero + d.first, d.second, v.ut1MinusUtc, &ut11, &ut12), 0);
        const double expected = ((tt1 - ut11) + (tt2 - ut12)) * kDay;
        DeltaTSource source{};
        const double got = qarn::modernDeltaT(tt1 + tt2, &source);
        EXPECT_EQ(source.kind, DeltaTKind::Series);
        EXPECT_NEAR(got, expected, 1e-6) << "MJD " << d.first << " + " << d.second;
        worst = std::fmax(worst, std::fabs(got - expected));
    }
    std::printf("Delta T from the series against ERFA: largest difference %.3g s at %zu dates\n", worst,
                dates.size());
}

// Every seam between the sources of Delta T: the value just before and just after it (2e-6 day
// apart) within 1 us, and where the join is meant to be smooth, the rate over the 0.01 day on either
// side within 1e-3 s a year (the joins close differences of 0.06 to 1.4 s a year; the rates of the
// measured data and of the extrapolation meet in value only).
TEST(ModernDeltaT, IsContinuousAtEverySeam) {
    struct Seam {
        const char* name;
        double jdTt;
        DeltaTKind before, after;
        bool smooth;
    };
    const double seriesStart = ttOf0hUtc(qarn::kIersFirstDay);
    const Seam seams[] = {
        {"-720, splines begin", 2451545.0 + (-720.0 - 2000.0) * 365.25, DeltaTKind::LongRange, DeltaTKind::Splines,
         true},
        {"1952, splines bend to the series", seriesStart - 10.0 * 365.25, DeltaTKind::Splines, DeltaTKind::Splines,
         true},
        {"1962-01-01, series begins", seriesStart, DeltaTKind::Splines, DeltaTKind::Series, true},
        {"2022-11-29, series ends", ttOf0hUtc(kLastDay), DeltaTKind::Series, DeltaTKind::Extrapolated, false},
        {"2026-06-28, leap-second list expires", ttOf0hUtc(qarn::kLeapSecondListExpiry), DeltaTKind::Extrapolated,
         DeltaTKind::LongRange, true},
    };
    const double eps = 1e-6, h = 0.01;
    for (const Seam& s : seams) {
        DeltaTSource left{}, right{};
        const double a = qarn::modernDeltaT(s.jdTt - eps, &left), b = qarn::modernDeltaT(s.jdTt + eps, &right);
        EXPECT_EQ(left.kind, s.before) << s.name;
        EXPECT_EQ(right.kind, s.after) << s.name;
        EXPECT_NEAR(a, b, 1e-6) << s.name;
        const double leftRate = (a - qarn::modernDeltaT(s.jdTt - eps - h, nullptr)) / (h / 365.25);
        const double rightRate = (qarn::modernDeltaT(s.jdTt + eps + h, nullptr) - b) / (h / 365.25);
        if (s.smooth) {
            EXPECT_NEAR(leftRate, rightRate, 1e-3) << s.name;
        }
        std::printf("%-38s Delta T %.6f s, jump %.2g s, rates %.4f / %.4f s a year\n", s.name, a, b - a, leftRate,
                    rightRate);
    }
}

// The splines on their own nodes give the table's a0 (SMH2020's published values), and the pieces
// meet to the table's last digit; outside -720..2019 the parabola is taken as it is (it is 266.9 s
// below the splines' end).  Delta T before 1952 is the splines unchanged; over the series the
// splines stay within 0.7 s of the measured values (they were fitted to them, smoothed).
TEST(Smh2020DeltaT, GivesThePublishedTableAndParabola) {
    for (int i = 0; i < qarn::kSmh2020Rows; ++i) {
        const qarn::DeltaTSpline& s = qarn::smh2020Splines[i];
        EXPECT_EQ(qarn::smh2020DeltaT(s.year0), s.a0) << s.year0;
        EXPECT_NEAR(qarn::smh2020DeltaT(s.year1 - 1e-9), s.a0 + s.a1 + s.a2 + s.a3, 1e-5) << s.year1;
        if (i + 1 < qarn::kSmh2020Rows) {
            EXPECT_NEAR(s.a0 + s.a1 + s.a2 + s.a3, qarn::smh2020Splines[i + 1].a0, 1.5e-3) << s.year1;
        }
    }
    EXPECT_DOUBLE_EQ(qarn::smh2020DeltaT(-1000.0), -320.0 + 32.5 * 28.25 * 28.25);
    EXPECT_DOUBLE_EQ(qarn::smh2020DeltaT(2019.0), -320.0 + 32.5 * 1.94 * 1.94);
    EXPECT_NEAR(qarn::smh2020DeltaT(2019.0 - 1e-9) - qarn::smh2020DeltaT(2019.0), 266.92, 0.01);

    for (double year : {-700.0, 0.0, 1000.0, 1600.0, 1800.0, 1900.0, 1951.9}) {
        DeltaTSource source{};
        EXPECT_NEAR(qarn::modernDeltaT(2451545.0 + (year - 2000.0) * 365.25, &source), qarn::smh2020DeltaT(year), 1e-9)
            << year;
        EXPECT_EQ(source.kind, DeltaTKind::Splines);
    }
    double worst = 0.0;
    for (double year = 1962.5; year < 2019.0; year += 0.25) {
        const double measured = qarn::modernDeltaT(2451545.0 + (year - 2000.0) * 365.25, nullptr);
        worst = std::fmax(worst, std::fabs(measured - qarn::smh2020DeltaT(year)));
    }
    EXPECT_LT(worst, 0.7);
    std::printf("SMH2020 splines against the series, 1962-2019: largest difference %.3f s\n", worst);
}

// The error that the extrapolation states, replayed from every week of the series from 1977: the
// prediction misses by more in at most one case in ten after a month, a quarter, a year and two
// years (the figure is the 95th percentile).
TEST(ExtrapolatedUt1, StatesAnHonestError) {
    const int horizons[] = {30, 91, 365, 730};
    for (int days : horizons) {
        int cases = 0, within = 0;
        for (int end = 41317 + 5 * 365; end + days <= kLastDay; end += 7) {
            double error = 0.0;
            const double predicted = qarn::extrapolatedUt1MinusTai(end, end + days, &error);
            qarn::EarthOrientationValues truth{};
            ASSERT_TRUE(qarn::iersSeries(end + days, truth));
            within += std::fabs(predicted - truth.ut1MinusTai) <= error;
            ++cases;
        }
        EXPECT_GE(within, 0.9 * cases) << days << " days: " << within << " of " << cases;
        std::printf("extrapolated UT1 after %4d days: within the stated error in %d of %d cases\n", days, within,
                    cases);
    }
}

// After the series until the list's expiry Delta T is 32.184 + 37 - (UT1 - UTC), |UT1 - UTC| < 0.9 s,
// flagged with an error that grows; beyond, the long-range curve, which after its bend grows as the
// parabola does.
TEST(ModernDeltaT, CarriesTheSeriesForwardAndJoinsTheLongRange) {
    double lastError = 0.0;
    for (double mjd = kLastDay + 10.0; mjd < qarn::kLeapSecondListExpiry; mjd += 100.0) {
        DeltaTSource source{};
        const double deltaT = qarn::modernDeltaT(ttOf0hUtc(mjd), &source);
        EXPECT_EQ(source.kind, DeltaTKind::Extrapolated);
        EXPECT_LT(std::fabs(32.184 + 37.0 - deltaT), 0.9) << mjd;
        EXPECT_GT(source.expectedError, lastError) << mjd;
        lastError = source.expectedError;
    }
    const double jd2100 = 2451545.0 + 100.0 * 365.25, jd2200 = 2451545.0 + 200.0 * 365.25;
    DeltaTSource source{};
    const double at2100 = qarn::modernDeltaT(jd2100, &source);
    EXPECT_EQ(source.kind, DeltaTKind::LongRange);
    EXPECT_NEAR(qarn::modernDeltaT(jd2200, nullptr) - at2100, qarn::smh2020DeltaT(2200.0) - qarn::smh2020DeltaT(2100.0),
                1e-9);
    std::printf("long-range Delta T: %.1f s in 2100 (expected error %.1f s), %.1f s in 2200\n", at2100,
                source.expectedError, qarn::modernDeltaT(jd2200, nullptr));
    // And into the past the same, before the bend at -720.
    const double jdMinus1000 = 2451545.0 - 3000.0 * 365.25, jdMinus2000 = 2451545.0 - 4000.0 * 365.25;
    EXPECT_NEAR(qarn::modernDeltaT(jdMinus2000, nullptr) - qarn::modernDeltaT(jdMinus1000, nullptr),
                qarn::smh2020DeltaT(-2000.0) - qarn::smh2020DeltaT(-1000.0), 1e-7);
}

// From UT1 back: Delta T at the UT1 of a date is the Delta T of its TT, in every part of the range.
TEST(ModernDeltaT, SolvesFromUt1) {
    for (double year : {-3000.0, -720.0, 1000.0, 1955.0, 1962.0, 1990.0, 2024.0, 2026.5, 2100.0}) {
        const double jdTt = 2451545.0 + (year - 2000.0) * 365.25;
        DeltaTSource fromTt{}, fromUt1{};
        const double deltaT = qarn::modernDeltaT(jdTt, &fromTt);
        EXPECT_NEAR(qarn::modernDeltaTAtUt1(jdTt - deltaT / kDay, &fromUt1), deltaT, 1e-6) << year;
        EXPECT_EQ(fromUt1.kind, fromTt.kind) << year;
    }
}

TEST(ModernDeltaT, RefusesDatesThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        DeltaTSource source{DeltaTKind::Splines, 7.0};
        EXPECT_TRUE(std::isnan(qarn::modernDeltaT(bad, &source)));
        EXPECT_TRUE(std::isnan(qarn::modernDeltaTAtUt1(bad, &source)));
        EXPECT_EQ(source.kind, DeltaTKind::Splines);
        EXPECT_EQ(source.expectedError, 7.0);
        qarn::EarthOrientationValues v{};
        v.x = 5.0;
        EXPECT_FALSE(qarn::iersSeries(bad, v));
        EXPECT_EQ(v.x, 5.0);
        EXPECT_TRUE(std::isnan(qarn::smh2020DeltaT(bad)));
        EXPECT_TRUE(std::isnan(qarn::extrapolatedUt1MinusTai(kLastDay, bad, nullptr)));
        EXPECT_TRUE(std::isnan(qarn::extrapolatedUt1MinusTai(bad, kLastDay + 1.0, nullptr)));
    }
    // An end day that is not a day of the series, or too close to its start for a year's rate.
    for (double end : {kLastDay + 1.0, kLastDay - 0.5, qarn::kIersFirstDay + 100.0})
        EXPECT_TRUE(std::isnan(qarn::extrapolatedUt1MinusTai(end, kLastDay + 10.0, nullptr))) << end;
}

}  // namespace
