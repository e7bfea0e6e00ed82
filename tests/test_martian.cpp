// Phobos and Deimos (MarsSat): the tables against their data set, the values of the theory at
// J2000.0, the velocity's difference quotient, Kepler's equation, bad times, and the JPL
// satellite ephemerides.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data_dir.h"
#include "qarn.h"
#include "satellites/martian.h"
#include "satellite_state.h"
#include "swe_satellites.h"

namespace {

const double kKilometresPerAU = 149597870.66;  // the theory's own
const double kSecondsPerDay = 86400.0;
const double kFill = GuardedState::kFill;
using Output = GuardedState;

TEST(MartianTables, EveryTermEqualsTheDataSet) {
    REQUIRE_DATA_FOLDER();
    static_assert(sizeof(qarn::MartianSeriesTerm::Multipliers) == 12, "six 16-bit multipliers");
    static_assert(sizeof(qarn::MartianSeriesTerm::Amplitudes) == 16, "a sine and a cosine amplitude");
    const std::string path = dataFile("mars-satellites/leading_terms.txt");
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing " << path;

    const std::map<std::string, const qarn::MartianSeries*> satellites = {{"phobos", &qarn::phobosSeries},
                                                                          {"deimos", &qarn::deimosSeries}};
    const std::map<std::string, int> elements = {{"a", qarn::kMartianA},
                                                 {"e", qarn::kMartianE},
                                                 {"i", qarn::kMartianI},
                                                 {"node", qarn::kMartianNode},
                                                 {"varpi", qarn::kMartianPericentre},
                                                 {"lambda", qarn::kMartianLongitude}};
    std::map<std::string, int> rowsSeen;  // per satellite and series
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string satellite, element;
        int row, k[6];
        double sine, cosine;
        fields >> satellite >> element >> row >> k[0] >> k[1] >> k[2] >> k[3] >> k[4] >> k[5] >> sine >> cosine;
        ASSERT_TRUE(fields && satellites.count(satellite) && elements.count(element)) << line;
        const qarn::MartianSeries& series = *satellites.at(satellite);
        const int e = elements.at(element);
        ASSERT_EQ(row, ++rowsSeen[satellite + " " + element]) << line;
        ASSERT_LE(row, series.count[e]) << line;
        int n = row - 1;
        for (int before = 0; before < e; ++before) n += series.count[before];
        for (int j = 0; j < 6; ++j) EXPECT_EQ(series.multipliers[n].k[j], k[j]) << line;
        EXPECT_EQ(series.amplitudes[n].sine, sine) << line;
        EXPECT_EQ(series.amplitudes[n].cosine, cosine) << line;
    }
    for (const auto& satellite : satellites)
        for (const auto& element : elements)
            EXPECT_EQ(satellite.second->count[element.second], rowsSeen[satellite.first + " " + element.first])
                << satellite.first << " " << element.first;
}

TEST(MartianSatellites, OneSelectsPhobosAndEveryOtherNumberDeimos) {
    const double t = 1234.5;
    double phobos[6], deimos[6];
    MarsSat(t, 1, phobos);
    MarsSat(t, 2, deimos);
    EXPECT_LT(norm3(phobos) * kKilometresPerAU, 9600.0);
    EXPECT_GT(norm3(deimos) * kKilometresPerAU, 23000.0);
    for (int satellite : {0, 3, -1, 100, INT_MIN, INT_MAX}) {
        double out[6];
        MarsSat(t, satellite, out);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], deimos[k]) << satellite << " " << k;
    }
}

TEST(MartianSatellites, DistanceAndSpeedAtJ2000) {
    // The values of the complete theories at t = 0, as published with them (rounded).  The
    // compiled series hold only the three leading terms of each element; against the authors'
    // rectangular form their positions stay within 2.9 km (Phobos) and 9.9 km (Deimos) and
    // their velocities within 1 m/s over 1950-2050 (mars-satellites/PROVENANCE.md).  These
    // terms give 9515.190 km and 2.106024 km/s for Phobos, 23452.192 km and 1.351419 km/s for
    // Deimos: 0.19 km, 0.19 km from the published distances.
    struct Case {
        int satellite;
        double distance, distanceTolerance;  // km
        double speed, speedTolerance;        // km/s
    };
    const Case cases[] = {{1, 9515.0, 3.5, 2.106, 0.0015}, {2, 23452.0, 10.5, 1.35, 0.006}};
    for (const Case& c : cases) {
        double s[6];
        MarsSat(0.0, c.satellite, s);
        EXPECT_NEAR(norm3(s) * kKilometresPerAU, c.distance, c.distanceTolerance) << c.satellite;
        EXPECT_NEAR(norm3(s + 3) * kKilometresPerAU / kSecondsPerDay, c.speed, c.speedTolerance) << c.satellite;
    }
}

TEST(MartianSatellites, VelocityIsTheSymmetricDifferenceOverAThousandthOfADay) {
    // The velocity is (position(t + 0.001) - position(t - 0.001)) * 500.  For a body turning at
    // n rad/day that is sin(n h) / (n h) of the true speed, h = 0.001: short by (n h)^2 / 6,
    // 6.5e-5 for Phobos (n = 19.7) and 4.1e-6 for Deimos (n = 4.98), a little more or less as
    // the angular rate changes along the eccentric orbit.  The true rate comes from five-point
    // differences with a step of 1e-4 day (error below 1e-12).
    struct Case {
        int satellite;
        double shortfallLow, shortfallHigh;
    };
    const Case cases[] = {{1, 6.0e-5, 7.0e-5}, {2, 4.0e-6, 4.3e-6}};
    for (const Case& c : cases) {
        for (double t : {-36524.75, -1.0, 0.0, 0.3, 5000.125, 17000.6}) {
            double s[6], before[6], after[6];
            MarsSat(t, c.satellite, s);
            MarsSat(t - 0.001, c.satellite, before);
            MarsSat(t + 0.001, c.satellite, after);
            for (int j = 0; j < 3; ++j) EXPECT_EQ(s[3 + j], (after[j] - before[j]) * 500.0) << c.satellite << " " << t;

            const double h = 1e-4;
            double p[4][6], rate[3];
            const double steps[4] = {-2 * h, -h, h, 2 * h};
            for (int n = 0; n < 4; ++n) MarsSat(t + steps[n], c.satellite, p[n]);
            for (int j = 0; j < 3; ++j) rate[j] = (p[0][j] - 8 * p[1][j] + 8 * p[2][j] - p[3][j]) / (12 * h);
            const double shortfall = 1.0 - norm3(s + 3) / norm3(rate);
            EXPECT_GT(shortfall, c.shortfallLow) << c.satellite << " " << t;
            EXPECT_LT(shortfall, c.shortfallHigh) << c.satellite << " " << t;
        }
    }
}

TEST(MartianKepler, SolvesTheEquationAndStopsOnTimesThatAreNotFinite) {
    const double twoPi = 6.283185307179586;
    for (double e : {0.0, 0.0002, 0.015, 0.02, 0.3}) {
        for (double M : {1e-9, 0.5, 3.0, 3.141592653589793, 6.0, twoPi}) {
            const double E = qarn::solveKepler(M, e);
            EXPECT_NEAR(E - e * std::sin(E), M, 1e-14) << M << " " << e;
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double M : {std::nan(""), inf, -inf}) EXPECT_TRUE(std::isnan(qarn::solveKepler(M, 0.015))) << M;
    // No correction changes a mean anomaly this large, so none is ever small: the pass limit ends it.
    EXPECT_EQ(qarn::solveKepler(1e300, 0.015), 1e300);
}

TEST(MartianSatellites, BadTimesReturnPromptlyAndWriteOnlyTheState) {
    const double inf = std::numeric_limits<double>::infinity();
    for (int satellite : {1, 2}) {
        for (double t : {std::nan(""), inf, -inf, 1e300, -1e300}) {
            Output out;
            MarsSat(t, satellite, out.data());
            EXPECT_TRUE(out.guardsIntact()) << satellite << " " << t;
            for (int k = 0; k < 6; ++k) {
                EXPECT_NE(out.state()[k], kFill) << satellite << " " << t << " " << k;
                // The squared time of the secular terms overflows at 1e300 too.
                EXPECT_FALSE(std::isfinite(out.state()[k])) << satellite << " " << t << " " << k;
            }
        }
    }
}

// The theory against JPL's satellite ephemerides (swe-sat-data, read through the Swiss
// Ephemeris): every 1.37 days (Phobos) or 3.37 days (Deimos) over a span, position and
// velocity differences.
//
// Phobos, 1900.0-2029.2 (JD 2415020.5-2462200.5): median 7.97 km, largest 33.9 km (at 1900),
// velocity within 7.2 m/s.  The difference is smallest in the 1980s (within 6 km) and grows
// both ways, mostly across the orbit (27 km at 1900): the two orbit planes drift apart slowly.
// The reference file covers 1900-2048, but this reader fails on it from JD 2462295.5 ("40
// coefficients instead of 39") and after that returns positions far off Phobos's orbit, so the
// span ends in 2029.
//
// Deimos, 1800-2200 (JD 2378496.5-2524594.5): median 173.6 km, largest 1385.0 km (at 2200),
// velocity within 79.7 m/s; over 1900-2050 median 30.6 km, largest 238.3 km, 13.6 m/s.  Nearly
// all of it lies along the orbit: a least-squares fit gives -48 km - 2.54 km/yr x
// - 0.0207 km/yr^2 x^2 (x years from 2000), within 11 km.  The quadratic part is the theory's
// own secular acceleration of the mean longitude (3.77e-10 deg/day^2 = 5.03e-5 deg/yr^2; the
// fit gives 5.05e-5), which JPL's Deimos does not have; the linear part is a mean motion
// 1.7e-5 deg/day apart.
//
// The truncation of the series (three terms of each) is a few km (PROVENANCE.md: 2.9 km
// Phobos, 9.9 km Deimos over 1950-2050); against JPL it is hidden by the theories' own
// departure.  A frame or time-argument mistake gives thousands of km.
TEST(MartianReference, AgainstJplSatelliteEphemerides) {
    struct Case {
        int satellite;
        const char* name;
        double firstJD, lastJD, step;                         // days
        double medianKm, largestKm, velocityMetresPerSecond;  // tolerances
    };
    const Case cases[] = {
        {1, "Phobos 1900-2029", 2415020.5, 2462200.5, 1.37, 9.0, 36.0, 8.0},
        {2, "Deimos 1800-2200", 2378496.5, 2524594.5, 3.37, 185.0, 1420.0, 85.0},
        {2, "Deimos 1900-2050", 2415020.5, 2469807.5, 3.37, 34.0, 250.0, 15.0},
    };
    for (const Case& c : cases) {
        const int moon = swe_reference::moonNumber(SE_MARS, c.satellite);
        std::vector<double> differences;
        double largest = 0.0, largestJD = 0.0, velocity = 0.0;
        for (double jd = c.firstJD; jd <= c.lastJD; jd += c.step) {
            double reference[6], s[6];
            std::string error;
            ASSERT_TRUE(swe_reference::moonState(jd, moon, SE_MARS, reference, &error)) << c.name << ": " << error;
            MarsSat(jd - 2451545.0, c.satellite, s);
            const double d = distance3(s, reference) * kKilometresPerAU;
            differences.push_back(d);
            if (d > largest) largest = d, largestJD = jd;
            velocity = std::max(velocity, distance3(s + 3, reference + 3) * kKilometresPerAU / kSecondsPerDay * 1000.0);
        }
        std::sort(differences.begin(), differences.end());
        const double median = differences[differences.size() / 2];
        std::printf("%s against JPL (%zu dates): median %.2f km, largest %.2f km (JD %.1f), velocity within %.2f m/s\n",
                    c.name, differences.size(), median, largest, largestJD, velocity);
        EXPECT_LT(median, c.medianKm) << c.name;
        EXPECT_LT(largest, c.largestKm) << c.name;
        EXPECT_LT(velocity, c.velocityMetresPerSecond) << c.name;
    }
}

}  // namespace
