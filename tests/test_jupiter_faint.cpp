// Himalia, Elara, Pasiphae and Sinope (JupiterFaint): the layout of the fitted tables, the
// spans and what is left unwritten, the later interval at a boundary, the velocity against
// the positions, the tables against their source ephemeris, and published states of the
// satellites.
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
#include "qarn.h"
#include "satellite_state.h"
#include "satellites/jupiter_faint.h"
#include "swe_satellites.h"

namespace {

const char* const kNames[4] = {"Himalia", "Elara", "Pasiphae", "Sinope"};
const char* const kFiles[4] = {"himalia", "elara", "pasiphae", "sinope"};
const double kStart = 2415020.5;
const double kEnd[4] = {2469380.5, 2469420.5, 2469260.5, 2469380.5};  // excluded
using Output = GuardedState;

TEST(JupiterFaintTables, LayoutOfSpansIndexesAndTerms) {
    static_assert(sizeof(qarn::FaintSatelliteSpan) == 4, "two 16-bit integers");
    static_assert(sizeof(qarn::FaintIntervalPolynomial) == 48, "twelve 32-bit integers");
    static_assert(sizeof(qarn::FaintIntervalIndex) == 20, "ten 16-bit integers");
    static_assert(sizeof(qarn::FaintSeriesTerm) == 8, "two 32-bit integers");
    const int intervals[4] = {6, 8, 12, 6}, lengths[4] = {9060, 6800, 4520, 9060};
    int global = 0;
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(qarn::faintSatelliteSpans[s].intervals, intervals[s]) << kNames[s];
        EXPECT_EQ(qarn::faintSatelliteSpans[s].length, lengths[s]) << kNames[s];
        EXPECT_EQ(kStart + intervals[s] * lengths[s], kEnd[s]) << kNames[s];
        global += intervals[s];
    }
    ASSERT_EQ(global, qarn::kFaintIntervals);

    // Each interval's terms follow the previous interval's, with terms for every coordinate,
    // and the last ones end the arrays.
    int next = 0;
    for (int j = 0; j < qarn::kFaintIntervals; ++j) {
        const qarn::FaintIntervalIndex& index = qarn::faintIntervalIndexes[j];
        EXPECT_EQ(index.first, next) << "interval " << j;
        int sum = 0;
        for (int k = 0; k < 9; ++k) {
            EXPECT_GE(index.count[k], 0) << "interval " << j;
            sum += index.count[k];
        }
        for (int q = 0; q < 3; ++q) EXPECT_GT(index.count[3 * q], 0) << "interval " << j << " coordinate " << q;
        next += sum;
    }
    EXPECT_EQ(next, qarn::faintSeriesTermCount);

    // Frequencies of more than one cycle per interval, at most Io's (the motion of Jupiter's
    // centre about the system barycentre).
    double lowest = 1.0, highest = 0.0;
    for (int k = 0; k < qarn::faintSeriesTermCount; ++k) {
        lowest = std::min(lowest, qarn::faintSeriesFrequencies[k]);
        highest = std::max(highest, qarn::faintSeriesFrequencies[k]);
    }
    EXPECT_GT(lowest, 2.0 * 3.14159265358979 / 9060.0);
    EXPECT_LT(highest, 3.6);
}

TEST(JupiterFaint, WritesOnlyInsideTheSpanOfAKnownSatellite) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        int satellite;
        double jd;
        bool written;
    };
    const Case cases[] = {
        {0, kStart, true},          {1, kStart, true},          {2, kStart, true},         {3, kStart, true},
        {0, kStart - 0.1, false},   {3, kStart - 0.1, false},   {0, 2469380.5, false},     {1, 2469380.5, true},
        {1, 2469420.5, false},      {1, 2469420.4, true},       {2, 2469260.5, false},     {2, 2469260.4, true},
        {3, 2469380.5, false},      {3, 2469380.4, true},       {0, 2451545.0, true},      {0, nan, false},
        {2, inf, false},            {2, -inf, false},           {0, 1e300, false},         {-1, 2451545.0, false},
        {4, 2451545.0, false},      {INT_MIN, 2451545.0, false}, {INT_MAX, 2451545.0, false}};
    for (const Case& c : cases) {
        Output out;
        JupiterFaint(c.jd, c.satellite, out.data());
        EXPECT_TRUE(out.guardsIntact()) << c.satellite << " " << c.jd;
        if (c.written) {
            const double r = norm3(out.state());
            EXPECT_TRUE(r > 0.04 && r < 0.25) << c.satellite << " at " << c.jd << ": " << r << " AU";
        } else {
            EXPECT_TRUE(out.untouched()) << c.satellite << " at " << c.jd;
        }
    }
}

TEST(JupiterFaint, AnIntervalBoundaryBelongsToTheLaterInterval) {
    // At the boundary the result is the later interval's at f = -1: it joins the values just
    // after the boundary to rounding, and those just before only to the accuracy of the fit.
    double largestJump = 0.0, largestFromBefore = 0.0;
    for (int s = 0; s < 4; ++s) {
        const int n = qarn::faintSatelliteSpans[s].intervals, length = qarn::faintSatelliteSpans[s].length;
        for (int j = 1; j < n; ++j) {
            const double boundary = kStart + j * static_cast<double>(length);
            const double epsilon = 1e-6;
            double at[6], after[6], before[6];
            JupiterFaint(boundary, s, at);
            JupiterFaint(boundary + epsilon, s, after);
            JupiterFaint(boundary - epsilon, s, before);
            const double speed = norm3(at + 3);
            EXPECT_LT(distance3(at, after), 2 * speed * epsilon + 1e-13) << kNames[s] << " boundary " << j;
            largestJump = std::max(largestJump, distance3(at, after));
            largestFromBefore = std::max(largestFromBefore, distance3(at, before));
            EXPECT_LT(distance3(at, before), 4e-7) << kNames[s] << " boundary " << j;
        }
    }
    // Two independent fits never meet to the 1e-9 AU that the later side shows.
    EXPECT_GT(largestFromBefore, 10 * largestJump);
}

TEST(JupiterFaint, VelocityIsTheRateOfThePosition) {
    // A five-point difference over steps of 1/128 day.  The plain symmetric difference over
    // +-0.01 day is not good enough for this check: its own error, v (w dt)^2 / 6, reaches 1e-10
    // AU/day on the wobble of Jupiter's centre with Io's period (w = 3.55 rad/day, 2e-8 AU/day),
    // 1e-7 of Sinope's speed; the five-point error is below 1e-12 AU/day.  The dates are whole
    // multiples of 1/1024 day, so that the steps are exact (a Julian date of 2.4e6 days holds
    // only 4.7e-10 day, which would be an error of 3e-8 of the speed).
    const double step = 1.0 / 128;
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < 200; ++k) {
            const double jd = std::round((kStart + 0.37 + (kEnd[s] - kStart - 1.0) * k / 199.0) * 1024) / 1024;
            // The five dates must lie in one interval.
            const int length = qarn::faintSatelliteSpans[s].length;
            const double offset = std::fmod(jd - kStart, length);
            if (offset < 3 * step || offset > length - 3 * step) continue;
            double at[6], p[4][6];
            const double offsets[4] = {-2, -1, 1, 2};
            JupiterFaint(jd, s, at);
            for (int m = 0; m < 4; ++m) JupiterFaint(jd + offsets[m] * step, s, p[m]);
            double difference[3];
            for (int q = 0; q < 3; ++q)
                difference[q] = (p[0][q] - 8 * p[1][q] + 8 * p[2][q] - p[3][q]) / (12 * step);
            const double speed = norm3(at + 3);
            EXPECT_LT(distance3(difference, at + 3), 1e-9 * speed) << kNames[s] << " at JD " << jd;
        }
    }
}

TEST(JupiterFaint, OrbitsAroundJ2000) {
    // Himalia stays between about 0.064 and 0.089 AU with a period near 251 days; the angular
    // momentum of Pasiphae and Sinope points away from the frame's north pole, that of Himalia
    // and Elara towards it.
    double nearest = 1.0, farthest = 0.0, swept = 0.0, previous = 0.0;
    for (int k = 0; k <= 800; ++k) {
        double s[6];
        JupiterFaint(2451545.0 - 400.0 + k, 0, s);
        const double r = norm3(s);
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        const double angle = std::atan2(s[1], s[0]);
        if (k > 0) swept += std::remainder(angle - previous, 2 * M_PI);
        previous = angle;
    }
    EXPECT_GT(nearest, 0.062);
    EXPECT_LT(nearest, 0.066);
    EXPECT_GT(farthest, 0.087);
    EXPECT_LT(farthest, 0.091);
    // The right ascension sweeps the orbit at the orbital period (inclination 27 deg to the equator).
    const double period = 800.0 * 2 * M_PI / swept;
    EXPECT_NEAR(period, 251.0, 6.0);

    const double sign[4] = {1.0, 1.0, -1.0, -1.0};
    for (int sat = 0; sat < 4; ++sat)
        for (double jd = kStart; jd < kEnd[sat]; jd += 97.3) {
            double s[6];
            JupiterFaint(jd, sat, s);
            const double h[3] = {s[1] * s[5] - s[2] * s[4], s[2] * s[3] - s[0] * s[5], s[0] * s[4] - s[1] * s[3]};
            EXPECT_GT(sign[sat] * h[2], 0.0) << kNames[sat] << " at JD " << jd;
        }
}

TEST(JupiterFaint, FollowsItsSourceEphemeris) {
    // The tables against the source they were fitted to, jupiter-faint/<name>_0.5d.txt.gz, at
    // every 61st row (about 1780 dates per satellite).  The source is relative to the
    // Jupiter-system barycentre, the tables to the centre of Jupiter: the generator moved the
    // source by JPL's offset of the centre, as this test does.  It reports a largest residual
    // over all rows of 6.2e-8 AU in position and 3.1e-8 AU/day in velocity (see the comment at
    // the head of the generated tables).
    REQUIRE_DATA_FOLDER();
    for (int s = 0; s < 4; ++s) {
        const std::string path = dataFile(std::string("jupiter-faint/") + kFiles[s] + "_0.5d.txt.gz");
        std::string why;
        std::FILE* pipe = openGzipData(path, &why);
        ASSERT_NE(pipe, nullptr) << why;
        char line[512];
        long row = 0;
        int compared = 0;
        double position = 0.0, velocity = 0.0;
        while (std::fgets(line, sizeof line, pipe)) {
            if (row++ == 0 || row % 61 != 0) continue;  // the header line, then every 61st row
            double jd, source[6];
            ASSERT_EQ(std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf", &jd, source, source + 1, source + 2,
                                  source + 3, source + 4, source + 5),
                      7)
                << line;
            if (jd >= kEnd[s]) continue;
            double out[6], offset[6];
            ASSERT_TRUE(swe_reference::planetCentreOffset(jd, SE_JUPITER, offset))
                << "no Jupiter-centre file (swe-sat-data sepm9599.se1)";
            for (int k = 0; k < 6; ++k) source[k] -= offset[k];
            JupiterFaint(jd, s, out);
            position = std::max(position, distance3(out, source));
            velocity = std::max(velocity, distance3(out + 3, source + 3));
            ++compared;
        }
        ASSERT_EQ(pclose(pipe), 0) << path;
        std::printf("%-8s against its source at %d dates: position %.1e AU, velocity %.1e AU/day\n", kNames[s],
                    compared, position, velocity);
        EXPECT_GT(compared, 1700) << kNames[s];
        EXPECT_LT(position, 1e-7) << kNames[s];
        EXPECT_LT(velocity, 3.5e-8) << kNames[s];
    }
}

// Position (AU, mean equator and equinox of J2000) from osculating elements on the ecliptic of
// J2000: a (km), e, i, node, argument of pericentre, mean anomaly (degrees).
void positionFromElements(double aKm, double e, double iDeg, double nodeDeg, double periDeg, double meanDeg,
                          double* out) {
    const double rad = M_PI / 180.0, a = aKm / 149597870.7;
    const double M = meanDeg * rad;
    double E = M;
    for (int k = 0; k < 50; ++k) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    const double xp = a * (std::cos(E) - e), yp = a * std::sqrt(1 - e * e) * std::sin(E);
    const double i = iDeg * rad, node = nodeDeg * rad, w = periDeg * rad;
    const double cw = std::cos(w), sw = std::sin(w), cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(i), si = std::sin(i);
    const double x = (cn * cw - sn * sw * ci) * xp + (-cn * sw - sn * cw * ci) * yp;
    const double y = (sn * cw + cn * sw * ci) * xp + (-sn * sw + cn * cw * ci) * yp;
    const double z = (sw * si) * xp + (cw * si) * yp;
    const double eps = 84381.448 / 3600.0 * rad;
    out[0] = x;
    out[1] = y * std::cos(eps) - z * std::sin(eps);
    out[2] = y * std::sin(eps) + z * std::cos(eps);
}

TEST(JupiterFaint, AgreesWithPublishedStates) {
    // Independent JPL-derived states named in jupiter-faint/PROVENANCE.md: Tholen's planetocentric
    // J2000 position of Himalia at JD 2455200.5 (WISE SSO planetary-satellite interface
    // document, 2009), and the osculating elements (ecliptic of J2000, epoch JD 2451897.5) of
    // the Celestia catalogue data/minormoons.ssc, all relative to the centre of Jupiter.  The
    // tables meet them to the source's own fit (37 km, and 30, 20, 61, 142 km) plus the tables' 9 km.
    double himalia[6];
    JupiterFaint(2455200.5, 0, himalia);
    const double tholen[3] = {0.03337530049046429, -0.04110599789407288, -0.05579877211213875};
    EXPECT_LT(distance3(himalia, tholen), 3.2e-7);  // 37 km + 9 km is 3.1e-7 AU
    std::printf("Himalia  at JD 2455200.5 against Tholen's position: %.0f km\n",
                distance3(himalia, tholen) * 149597870.7);

    struct Elements {
        double a, e, i, node, peri, mean, tolerance;
    };
    const Elements celestia[4] = {
        {11528068.498, 0.141416, 30.505140, 63.928151, 330.084672, 215.283717, 2.7e-7},
        {11692505.842, 0.222365, 29.549339, 110.859326, 137.161578, 111.055085, 2e-7},
        {23421597.993, 0.386853, 140.278187, 322.751488, 172.852154, 91.955945, 4.7e-7},
        {23174323.848, 0.217313, 153.871116, 313.636136, 346.793901, 342.285462, 1.02e-6}};
    for (int s = 0; s < 4; ++s) {
        const Elements& c = celestia[s];
        double expected[3], out[6];
        positionFromElements(c.a, c.e, c.i, c.node, c.peri, c.mean, expected);
        JupiterFaint(2451897.5, s, out);
        EXPECT_LT(distance3(out, expected), c.tolerance) << kNames[s];
        std::printf("%-8s at JD 2451897.5 against the Celestia elements: %.0f km\n", kNames[s],
                    distance3(out, expected) * 149597870.7);
    }
}

}  // namespace
