// The IAU 2000A nutation and its IAU 2006 form: the compiled tables against the data set, the
// angles against ERFA (eraNut00a, eraNut06a) over 1600-2400, the rates against difference
// quotients, and dates that are not finite.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "data_dir.h"
#include "earth/iau2000a_tables.h"
#include "earth/iau2006.h"

namespace {

const double kUas = 4.84813681109536e-12;  // one microarcsecond, radians

TEST(Iau2000aTables, EveryRowOfTheDataSet) {
    REQUIRE_DATA_FOLDER();
    const auto lunisolar = readDataRows(dataFile("iau2000a/lunisolar.txt"));
    const auto planetary = readDataRows(dataFile("iau2000a/planetary.txt"));
    const auto equinox = readDataRows(dataFile("iau2000a/equinox_complementary.txt"));
    ASSERT_EQ(lunisolar.size(), size_t(qarn::kIau2000aLunisolarCount));
    ASSERT_EQ(planetary.size(), size_t(qarn::kIau2000aPlanetaryCount));
    ASSERT_EQ(equinox.size(), size_t(qarn::kEquinoxComplementaryCount));
    for (int n = 0; n < qarn::kIau2000aLunisolarCount; ++n) {
        const auto& t = qarn::iau2000aLunisolar[n];
        ASSERT_EQ(lunisolar[n].size(), 11u) << "luni-solar row " << n + 1;
        std::vector<double> row(t.multiplier, t.multiplier + 5);
        for (double k : {t.A, t.A1, t.A2, t.B, t.B1, t.B2}) row.push_back(k);
        for (int c = 0; c < 11; ++c) EXPECT_EQ(row[c], lunisolar[n][c]) << "luni-solar row " << n + 1;
    }
    for (int n = 0; n < qarn::kIau2000aPlanetaryCount; ++n) {
        const auto& t = qarn::iau2000aPlanetary[n];
        ASSERT_EQ(planetary[n].size(), 18u) << "planetary row " << n + 1;
        std::vector<double> row(t.multiplier, t.multiplier + 14);
        for (double k : {t.psiSine, t.psiCosine, t.epsilonSine, t.epsilonCosine}) row.push_back(k);
        for (int c = 0; c < 18; ++c) EXPECT_EQ(row[c], planetary[n][c]) << "planetary row " << n + 1;
    }
    for (int n = 0; n < qarn::kEquinoxComplementaryCount; ++n) {
        const auto& t = qarn::equinoxComplementary[n];
        ASSERT_EQ(equinox[n].size(), 17u) << "equinox row " << n + 1;
        std::vector<double> row = {double(t.order)};
        row.insert(row.end(), t.multiplier, t.multiplier + 14);
        row.push_back(t.S);
        row.push_back(t.C);
        for (int c = 0; c < 17; ++c) EXPECT_EQ(row[c], equinox[n][c]) << "equinox row " << n + 1;
    }
}

// The two models under test beside their ERFA counterparts.
struct Model {
    const char* name;
    void (*ours)(double, double, double*);
    void (*erfa)(double, double, double*, double*);
};
const Model kModels[] = {{"IAU 2000A", qarn::iau2000aNutation, eraNut00a},
                         {"IAU 2006", qarn::iau2006Nutation, eraNut06a}};

// 1600-2400 every 37 days, each date split in two parts as a caller might (a whole Julian day
// and a fraction that wanders through the day).
std::vector<std::pair<double, double>> datesFrom1600To2400() {
    std::vector<std::pair<double, double>> dates;
    int k = 0;
    for (double jd = 2305447.5; jd <= 2597641.5; jd += 37.0, ++k)
        dates.push_back({jd, std::fmod(k * 0.6180339887498949, 1.0)});
    return dates;
}

TEST(Iau2000aNutation, AgainstErfa) {
    // ERFA sums the same published coefficients with the same arguments, from the last term to
    // the first: only the rounding differs.  Measured: 4e-5 uas on every series path.  Tolerance
    // 0.001 uas, far below the unit of the tables (0.1 uas), so that a dropped or misread term
    // shows.
    for (const Model& model : kModels) {
        double worst[2] = {0, 0};
        for (const auto& date : datesFrom1600To2400()) {
            double n[4], dpsi, deps;
            model.ours(date.first, date.second, n);
            model.erfa(date.first, date.second, &dpsi, &deps);
            worst[0] = std::fmax(worst[0], std::fabs(n[0] - dpsi));
            worst[1] = std::fmax(worst[1], std::fabs(n[1] - deps));
        }
        std::printf("%s against ERFA, 1600-2400: dpsi %.1e uas, deps %.1e uas\n", model.name, worst[0] / kUas,
                    worst[1] / kUas);
        EXPECT_LT(worst[0], 1e-3 * kUas) << model.name;
        EXPECT_LT(worst[1], 1e-3 * kUas) << model.name;
    }
}

TEST(Iau2000aNutation, RatesAgainstDifferenceQuotients) {
    // Five-point quotients over +-0.02 day, good to some 4e-15 rad/day (measured: 3.8e-15).
    // Rates reach 1e-6 rad/day; the tolerance of 1e-14 rad/day catches a missing t-dependent
    // amplitude (up to 2e-12 rad/day) or a wrong argument rate.
    const double h = 0.02;
    const double steps[4] = {-2 * h, -h, h, 2 * h};
    for (const Model& model : kModels) {
        double worst = 0;
        for (double jd = 2305447.5; jd <= 2597641.5; jd += 997.3) {
            double at[4], p[4][4];
            for (int n = 0; n < 4; ++n) model.ours(jd, steps[n], p[n]);
            model.ours(jd, 0.0, at);
            for (int k = 0; k < 2; ++k) {
                const double numeric = (p[0][k] - 8 * p[1][k] + 8 * p[2][k] - p[3][k]) / (12 * h);
                worst = std::fmax(worst, std::fabs(at[2 + k] - numeric));
            }
        }
        std::printf("%s rates against difference quotients: %.1e rad/day\n", model.name, worst);
        EXPECT_LT(worst, 1e-14) << model.name;
    }

    // The rate of the IAU 2006 factor itself adds only up to 6e-15 rad/day, within the noise
    // above; the difference of the two models, some 4e-11 rad, shows it: its quotients are good
    // to the rounding of the difference, some 1e-19 rad/day.  Tolerance 1e-17 rad/day.
    double worst = 0;
    for (double jd = 2305447.5; jd <= 2597641.5; jd += 9973.0) {
        double a[5][4], b[5][4];
        const double offsets[5] = {-2 * h, -h, h, 2 * h, 0.0};
        for (int n = 0; n < 5; ++n) {
            qarn::iau2000aNutation(jd, offsets[n], a[n]);
            qarn::iau2006Nutation(jd, offsets[n], b[n]);
        }
        for (int k = 0; k < 2; ++k) {
            double d[5];
            for (int n = 0; n < 5; ++n) d[n] = b[n][k] - a[n][k];
            const double numeric = (d[0] - 8 * d[1] + 8 * d[2] - d[3]) / (12 * h);
            worst = std::fmax(worst, std::fabs((b[4][2 + k] - a[4][2 + k]) - numeric));
        }
    }
    std::printf("rate of the IAU 2006 adjustment against difference quotients: %.1e rad/day\n", worst);
    EXPECT_LT(worst, 1e-17);
}

TEST(Iau2000aNutation, DatesThatAreNotFiniteGiveNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (const Model& model : kModels)
        for (double bad : {nan, inf, -inf})
            for (int part = 0; part < 2; ++part) {
                double n[4];
                model.ours(part == 0 ? bad : 2451545.0, part == 1 ? bad : 0.5, n);
                for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isnan(n[k])) << model.name << " " << bad << " " << k;
            }
}

}  // namespace
