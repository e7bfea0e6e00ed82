// Planet: the body codes, Pluto, the minor planets, the result caches and bad dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "data_dir.h"
#include "planets/minor_planets.h"
#include "planets/planet.h"
#include "planets/pluto.h"
#include "planets/tables/vsop87_tables.h"
#include "qarn.h"

namespace {

const int kServedCodes[] = {0, 1, 100, 200, 300, 301, 302, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300};
const double kFill = -7777.0;

// A six-double output with guard cells on both sides, filled with a recognisable value.
struct Output {
    double cells[8];
    Output() { std::fill(cells, cells + 8, kFill); }
    double* data() { return cells + 1; }
    double operator[](int k) const { return cells[1 + k]; }
    bool untouched() const { return std::all_of(cells, cells + 8, [](double v) { return v == kFill; }); }
    bool guardsIntact() const { return cells[0] == kFill && cells[7] == kFill; }
};

double distance(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void setError(const char* text) { std::strcpy(qarn_error, text); }

// The rate of the position that a theory gives, by five-point differences with a step h that
// the dates hold exactly.
template <typename Theory>
void fivePointDerivative(Theory theory, double jd, double h, double* rate) {
    double p[4][6];
    const double steps[4] = {-2 * h, -h, h, 2 * h};
    for (int n = 0; n < 4; ++n) ASSERT_FALSE(theory(jd + steps[n], p[n]));
    for (int k = 0; k < 3; ++k) rate[k] = (p[0][k] - 8 * p[1][k] + 8 * p[2][k] - p[3][k]) / (12 * h);
}

// Make the series evaluator's one-entry cache hold something else, so that its next call
// computes afresh.
void forgetSeriesResult() {
    double scratch[6];
    qarn::evaluatePlanetSeries(qarn::vsop87VenusTerms, qarn::PlanetSeriesCounts{}, scratch, 0.0);
}

TEST(Planet, EveryServedCodeAnswersAndOthersSelectNothing) {
    for (int code : kServedCodes) {
        TimeVector t = {2451545.0, 0.0};
        Output out;
        EXPECT_FALSE(Planet(t, code, out.data())) << code;
        EXPECT_TRUE(out.guardsIntact()) << code;
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isfinite(out[k]) && out[k] != kFill) << code << " " << k;
        if (code == 0) {
            for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], 0.0);
        }
    }
    // Codes between and beyond the served ones.
    setError("earlier failure");
    for (int code : {-1, 2, 50, 99, 101, 201, 250, 303, 401, 901, 1001, 1400, INT_MIN, INT_MAX}) {
        TimeVector t = {2451545.0, 0.0};
        Output out;
        EXPECT_FALSE(Planet(t, code, out.data())) << code;
        EXPECT_TRUE(out.untouched()) << code;
    }
    EXPECT_STREQ(qarn_error, "earlier failure");
}

TEST(Planet, OnlyTheFirstTwoTimeElementsCountAndTheirSplitDoesNot) {
    for (int code : kServedCodes) {
        TimeVector two = {2451900.5, 0.375}, three = {2451900.5, 0.375, 1e9};
        TimeVector whole = {2451900.875, 0.0}, moved = {2451545.0, 355.875};
        double a[6], b[6], c[6], d[6];
        Planet(two, code, a);
        Planet(three, code, b);
        Planet(whole, code, c);
        Planet(moved, code, d);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(a[k], b[k]) << code << " " << k;
            const double scale = std::fabs(a[k]) + (k < 3 ? 1e-12 : 1e-15);
            EXPECT_NEAR(c[k], a[k], 1e-12 * scale) << code << " " << k;
            EXPECT_NEAR(d[k], a[k], 1e-12 * scale) << code << " " << k;
        }
    }
}

TEST(Pluto, AtJ2000AndAtTheEndsOfItsInterval) {
    TimeVector t = {2451545.0, 0.0};
    double s[6];
    ASSERT_FALSE(Planet(t, 900, s));
    // The series' own position at JD 2451545.0 (Chapront 1995, as tabulated with the series).
    EXPECT_NEAR(s[0], -9.876002505902987, 1e-13);
    EXPECT_NEAR(s[1], -27.97918968704566, 1e-13);
    EXPECT_NEAR(s[2], -5.753682192646294, 1e-13);

    for (double jd : {2341972.5, 2488092.5}) {
        TimeVector end = {jd, 0.0};
        Output out;
        EXPECT_FALSE(Planet(end, 900, out.data())) << jd;
        const double r = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        EXPECT_GT(r, 29.65) << jd;
        EXPECT_LT(r, 49.30) << jd;
    }
    for (TimeVector beyond : {TimeVector{2341971.5, 0.0}, TimeVector{2488093.5, 0.0}, TimeVector{2488092.5, 1e-9}}) {
        setError("");
        Output out;
        EXPECT_TRUE(Planet(beyond, 900, out.data())) << beyond[0] << " + " << beyond[1];
        EXPECT_STREQ(qarn_error, "PLUTO : Date out of range");
        EXPECT_TRUE(out.untouched());
    }
    // A later success leaves the message as it was.
    EXPECT_FALSE(Planet(t, 900, s));
    EXPECT_STREQ(qarn_error, "PLUTO : Date out of range");
}

TEST(Pluto, VelocityIsTheDerivativeOfThePosition) {
    for (double jd : {2341972.5 + 2.0, 2380000.25, 2415032.5, 2451545.0, 2470000.5, 2488092.5 - 2.0}) {
        double s[6], numeric[3];
        ASSERT_FALSE(qarn::plutoState(jd, s));
        fivePointDerivative([](double d, double* out) { return qarn::plutoState(d, out); }, jd, 1.0, numeric);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(s[3 + k], numeric[k], 1e-10 * std::fabs(s[3 + k]) + 1e-13) << jd;
    }
}

TEST(MinorPlanets, CeresAtTheFirstDateAgreesWithTheOriginalTable) {
    // The original tables give (2.658641367, 1.166209427, 0.005499502) AU; this fit to another
    // asteroid ephemeris places Ceres 2.5e-6 AU away, along its orbit (minor-planets/PROVENANCE.md).
    TimeVector t = {2444200.5, 0.0};
    double s[6];
    ASSERT_FALSE(Planet(t, 1000, s));
    const double reference[3] = {2.658641367, 1.166209427, 0.005499502};
    EXPECT_LT(distance(s, reference), 3e-6);
    EXPECT_NEAR(s[0], 2.658642460, 1e-9);  // this table's own value
    EXPECT_NEAR(s[1], 1.166207574, 1e-9);
    EXPECT_NEAR(s[2], 0.005498325, 1e-9);
}

TEST(MinorPlanets, EndsBoundariesAndOutOfRange) {
    for (int body = 0; body < qarn::kMinorPlanetCount; ++body) {
        const int code = 1000 + 100 * body;
        const double* first = qarn::minorPlanetTables[body].coefficients;
        const double* last = first + 24 * (qarn::kMinorPlanetIntervals - 1);
        // At x = -1 and x = +1 the Chebyshev sums reduce to alternating and plain sums of the
        // coefficients: the first date is interval 0 at its start, the last date the last
        // interval of this body's own table at its end.
        double start[3] = {0, 0, 0}, end[3] = {0, 0, 0}, interval0End[3] = {0, 0, 0};
        for (int k = 0; k < 8; ++k)
            for (int i = 0; i < 3; ++i) {
                start[i] += (k % 2 ? -1 : 1) * first[3 * k + i];
                end[i] += last[3 * k + i];
                interval0End[i] += first[3 * k + i];
            }
        TimeVector t0 = {2444200.5, 0.0}, t1 = {2473500.5, 0.0}, boundary = {2444300.5, 0.0};
        double a[6], b[6], c[6];
        ASSERT_FALSE(Planet(t0, code, a));
        ASSERT_FALSE(Planet(t1, code, b));
        ASSERT_FALSE(Planet(boundary, code, c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a[i], start[i], 1e-14) << code;
            EXPECT_NEAR(b[i], end[i], 1e-14) << code;
        }
        // The adjacent intervals meet to the accuracy of the fit (up to 2.7e-7 AU for Juno).
        EXPECT_LT(distance(c, interval0End), 3e-7) << code;

        for (TimeVector beyond : {TimeVector{2444199.5, 0.0}, TimeVector{2473501.5, 0.0}, TimeVector{2473500.5, 1e-9}}) {
            setError("");
            Output out;
            EXPECT_TRUE(Planet(beyond, code, out.data())) << code << " " << beyond[0];
            EXPECT_STREQ(qarn_error, "MINOR PLANETS Date out of range");
            EXPECT_TRUE(out.untouched());
        }
    }
}

TEST(MinorPlanets, VelocityIsTheDerivativeOfThePosition) {
    for (int body = 0; body < qarn::kMinorPlanetCount; ++body) {
        for (double jd : {2444200.5 + 0.5, 2444250.5, 2451545.0, 2460000.25, 2473500.5 - 0.5}) {
            const qarn::MinorPlanetTable& table = qarn::minorPlanetTables[body];
            double s[6], numeric[3];
            ASSERT_FALSE(qarn::minorPlanetState(table, jd, s));
            fivePointDerivative([&table](double d, double* out) { return qarn::minorPlanetState(table, d, out); }, jd,
                                1.0 / 16, numeric);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(s[3 + k], numeric[k], 1e-11 * std::fabs(s[3 + k]) + 1e-14) << body << " " << jd;
        }
    }
}

TEST(MinorPlanets, AgreeWithTheDailyPositionsOfTheirSource) {
    // minor_planets_daily.txt.gz: the source ephemeris (Swiss Ephemeris asteroid file read
    // through libswe) at every day of the interval, 12 decimals.  The fit follows it to about
    // 1e-10 AU; the largest residuals sit on rare one-day spikes of the source, which the
    // robust fit leaves out (sizes as minor-planets/PROVENANCE.md reports them, at 0.25-day
    // steps: 4.9e-8, 1.5e-8, 4.5e-7, 4.6e-8 AU; the daily dates meet slightly larger ones).
    REQUIRE_DATA_FOLDER();
    const std::string path = dataFile("minor-planets/minor_planets_daily.txt.gz");
    std::string why;
    std::FILE* pipe = openGzipData(path, &why);
    ASSERT_NE(pipe, nullptr) << why;
    std::vector<double> residuals[4];
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        if (line[0] == '#') continue;
        double jd, p[12];
        const int n = std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &jd, p, p + 1, p + 2,
                                  p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11);
        ASSERT_EQ(n, 13) << line;
        for (int body = 0; body < 4; ++body) {
            TimeVector t = {jd, 0.0};
            double s[6];
            ASSERT_FALSE(Planet(t, 1000 + 100 * body, s)) << jd;
            residuals[body].push_back(distance(s, p + 3 * body));
        }
    }
    ASSERT_EQ(pclose(pipe), 0) << path;
    const char* names[4] = {"Ceres", "Pallas", "Juno", "Vesta"};
    // Measured at the daily dates: 4.9e-8, 1.9e-8, 4.61e-7, 5.01e-8 AU.
    const double maxima[4] = {5.5e-8, 2.5e-8, 5e-7, 5.5e-8};
    for (int body = 0; body < 4; ++body) {
        std::vector<double>& r = residuals[body];
        ASSERT_EQ(r.size(), 29301u) << names[body];
        std::sort(r.begin(), r.end());
        const double median = r[r.size() / 2], p999 = r[r.size() * 999 / 1000], worst = r.back();
        std::printf("%-6s against the daily source: median %.1e, 99.9%% %.1e, max %.1e AU\n", names[body], median,
                    p999, worst);
        EXPECT_LT(median, 1e-9) << names[body];  // the 1e-10 level plus the 5e-13 rounding of the file
        EXPECT_LT(worst, maxima[body]) << names[body];
    }
}

TEST(RingCache, RotatesThroughTwentySlotsAndMarksThemEmptyFirst) {
    qarn::StateRingCache cache = {{}, true, 0};
    double state[6] = {1, 2, 3, 4, 5, 6}, out[6] = {0, 0, 0, 0, 0, 0};
    // The first lookup searches nothing, even for the zero key the slots hold at load.
    EXPECT_FALSE(qarn::ringCacheLookup(cache, 0.0, out));
    EXPECT_FALSE(cache.firstUse);
    EXPECT_FALSE(qarn::ringCacheLookup(cache, 0.0, out));
    // An empty slot answers no key, not even a huge one.
    EXPECT_FALSE(qarn::ringCacheLookup(cache, 1.0e38, out));
    for (int n = 0; n < 21; ++n) {
        state[0] = n;
        qarn::ringCacheStore(cache, 0.5 + n, state);
        EXPECT_EQ(cache.next, (n + 1) % 20);
    }
    EXPECT_EQ(cache.slots[0].key, 20.5);  // the 21st store replaced the first
    EXPECT_FALSE(qarn::ringCacheLookup(cache, 0.5, out));
    EXPECT_TRUE(qarn::ringCacheLookup(cache, 7.5, out));
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(out[5], 6.0);
    EXPECT_FALSE(qarn::ringCacheLookup(cache, std::nan(""), out));
}

TEST(RingCache, TheEarthsCachePushesOutTheOldestDate) {
    // Twenty-one dates no other test asks for: whatever the cache held before, the first of them
    // is pushed out by the last, and asking for it again stores it in the slot after the last.
    qarn::StateRingCache& cache = qarn::earthRingCache;
    double first[6], s[6];
    TimeVector t = {2457123.5, 0.123};
    Planet(t, 300, first);  // sets the cache up if this is its first use
    const int startSlot = (cache.next + 19) % 20;
    const double firstKey = (t[0] - 2451545.0 + t[1]) / 365250.0;
    EXPECT_EQ(cache.slots[startSlot].key, firstKey);
    for (int n = 1; n <= 20; ++n) {
        TimeVector d = {2457123.5 + 3.7 * n, 0.123};
        Planet(d, 300, s);
    }
    EXPECT_EQ(cache.next, (startSlot + 21) % 20);
    EXPECT_NE(cache.slots[startSlot].key, firstKey);
    for (const qarn::StateRingCache::Slot& slot : cache.slots) EXPECT_NE(slot.key, firstKey);

    const int expectedSlot = cache.next;
    Planet(t, 300, s);
    EXPECT_EQ(cache.slots[expectedSlot].key, firstKey);
    EXPECT_EQ(cache.next, (expectedSlot + 1) % 20);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(s[k], first[k]);

    // A hit neither stores nor moves the counter, and returns the same bits.
    const int before = cache.next;
    TimeVector again = {2457123.5 + 3.7 * 10, 0.123};
    double hit[6], fresh[6];
    Planet(again, 300, hit);
    EXPECT_EQ(cache.next, before);
    forgetSeriesResult();
    const qarn::BodyEntry* earth = qarn::findBody(300);
    qarn::evaluatePlanetSeries(earth->terms, *earth->counts, fresh, (again[0] - 2451545.0 + again[1]) / 365250.0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(hit[k], fresh[k]);
}

TEST(RingCache, AlternatingBodiesGiveWhatAFreshComputationGives) {
    // The Sun, the Earth and Mars in turn at a few dates, twice over: the second round comes
    // from the ring caches (Sun, Earth) or the recomputed series (Mars), to the same bits as a
    // fresh evaluation of each series.
    const int codes[] = {1, 300, 400};
    const double dates[] = {2459001.5, 2459002.5, 2459003.25};
    for (int round = 0; round < 2; ++round) {
        for (double jd : dates) {
            for (int code : codes) {
                TimeVector t = {jd, 0.0};
                double s[6], fresh[6];
                Planet(t, code, s);
                const qarn::BodyEntry* body = qarn::findBody(code);
                forgetSeriesResult();
                qarn::evaluatePlanetSeries(body->terms, *body->counts, fresh, (jd - 2451545.0) / 365250.0);
                for (int k = 0; k < 6; ++k) EXPECT_EQ(s[k], fresh[k]) << code << " " << jd << " round " << round;
            }
        }
    }
}

TEST(BadInput, PlanetWithNonFiniteAndHugeDates) {
    // Every body code, the bad value in either element of the date: Pluto and the minor planets
    // refuse the date (a NaN lies in no interval) and leave the output alone; the series answer
    // something (not a number, in general) and write nothing beyond the six elements.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    for (int code : kServedCodes) {
        for (double value : bad) {
            for (int element = 0; element < 2; ++element) {
                TimeVector t = {2451545.0, 0.0};
                t[element] = value;
                Output out;
                setError("");
                const bool failed = Planet(t, code, out.data());
                EXPECT_TRUE(out.guardsIntact()) << code << " " << value;
                if (code >= 900) {
                    EXPECT_TRUE(failed) << code << " " << value;
                    EXPECT_TRUE(out.untouched()) << code << " " << value;
                    EXPECT_STREQ(qarn_error, code == 900 ? "PLUTO : Date out of range" : "MINOR PLANETS Date out of range");
                } else {
                    EXPECT_FALSE(failed) << code << " " << value;
                    EXPECT_STREQ(qarn_error, "");
                }
            }
        }
    }
    // The theories themselves, straight.
    double s[6];
    EXPECT_TRUE(qarn::plutoState(std::nan(""), s));
    for (const qarn::MinorPlanetTable& table : qarn::minorPlanetTables) {
        EXPECT_TRUE(qarn::minorPlanetState(table, std::nan(""), s));
        EXPECT_TRUE(qarn::minorPlanetState(table, 1e300, s));
        EXPECT_TRUE(qarn::minorPlanetState(table, -1e300, s));
    }
}

}  // namespace
