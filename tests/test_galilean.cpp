// The Galilean satellites: the compiled series against the data set and against the rows that
// identify the theory's terms, the frame, the geometry and rates of the state, the states
// against JPL's satellite ephemerides, and bad satellite numbers and times.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/rotation.h"
#include "data_dir.h"
#include "qarn.h"
#include "satellites/galilean.h"
#include "swe_satellites.h"

namespace {

using qarn::galileanFrameMatrix;
using qarn::galileanOrbitConstants;
using qarn::galileanSeries;
using qarn::GalileanTermList;

const double kPi = 3.14159265358979323846;
const double kDeg = kPi / 180.0;
const double kKmPerAu = 149597870.7;
const double kEpochJd = 2443000.5;  // t = 0
const char* const kNames[4] = {"Io", "Europa", "Ganymede", "Callisto"};

const GalileanTermList& seriesOf(int satellite, int which) {
    const qarn::GalileanSeries& s = galileanSeries[satellite];
    return which == 0 ? s.radius : which == 1 ? s.longitude : s.latitude;
}

double sumOfAmplitudes(const GalileanTermList& list) {
    double sum = 0;
    for (int j = 0; j < list.count; ++j) sum += std::abs(list.terms[j].amplitude);
    return sum * 1e-7;
}

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A position (the first three elements) carried back into Jupiter's equatorial frame of t.
void toJupiterEquator(double t, const double* state, double* p) {
    double m[3][3];
    galileanFrameMatrix(t, m);
    for (int i = 0; i < 3; ++i) p[i] = m[0][i] * state[0] + m[1][i] * state[1] + m[2][i] * state[2];
}

// ---- The compiled series -----------------------------------------------------------------

TEST(GalileanTables, CountsAndTheTermsThatIdentifyTheTheory) {
    const int counts[4][3] = {{10, 41, 7}, {24, 66, 11}, {31, 75, 13}, {43, 86, 18}};
    int total = 0;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(seriesOf(s, k).count, counts[s][k]) << kNames[s] << " " << k;
            total += seriesOf(s, k).count;
        }
    EXPECT_EQ(total, 425);

    // The rows that identify the older fit's terms (its amplitude, frequency in rad/day) and
    // where they stand: Io's radius series in full, then the largest term of every other
    // series.  The compiled terms are those of the later fit E5, with the same arguments in
    // the same order: the quoted frequency is nearest to the term at the same place, and the
    // largest amplitude stands there with the same sign.  Measured: frequencies within 2.7e-7
    // rad/day, except Io's l1 - pi1 and l1 - pi2 terms (-1.10e-5 and -7.7e-6: the two fits'
    // perijove rates differ); amplitudes within 1.5 % except Io's latitude (6393 for 7096)
    // and Io's radius rows 3 and 7 (-2 for -245, -66 for -63).
    struct Quoted {
        int satellite, series, index;  // index from 0 within its series
        int amplitude;
        double frequency;
        bool largest;
    };
    const Quoted quoted[] = {
        {0, 0, 0, 170, 1.782229513875407, false},
        {0, 0, 1, 106, 2.67334427081311, false},
        {0, 0, 2, -245, 3.5487465682874517, false},
        {0, 0, 3, -2, 3.550735094335413, false},
        {0, 0, 4, -389, 3.5514279167446228, false},
        {0, 0, 5, -214, 3.5515201322628527, false},
        {0, 0, 6, -63, 3.5487760773793076, false},
        {0, 0, 7, -41279, 3.564459027750814, true},
        {0, 0, 8, 3, 5.34668854162622, false},
        {0, 0, 9, -130, 7.128918055501628, false},
        {0, 1, 37, 82363, 3.564459027750814, true},
        {0, 2, 1, 7096, 3.553870143575104, true},
        {1, 0, 15, 93748, 1.782229513875407, true},
        {1, 1, 47, -185641, 1.782229513875407, true},
        {1, 2, 3, 80954, 1.7698919740246815, true},
        {2, 0, 5, -14502, 0.8780836459315164, true},
        {2, 1, 33, 29007, 0.8780836459315164, true},
        {2, 2, 5, 32669, 0.8783332229530968, true},
        {3, 0, 8, -73461, 0.3764540946612514, true},
        {3, 1, 40, 146938, 0.3764540946612514, true},
        {3, 2, 13, -76493, 0.37648624153167803, true},
    };
    double worstFrequency = 0;
    for (const Quoted& q : quoted) {
        const GalileanTermList& list = seriesOf(q.satellite, q.series);
        int nearest = 0, largest = 0;
        for (int j = 1; j < list.count; ++j) {
            if (std::fabs(list.terms[j].frequency - q.frequency) < std::fabs(list.terms[nearest].frequency - q.frequency))
                nearest = j;
            if (std::abs(list.terms[j].amplitude) > std::abs(list.terms[largest].amplitude)) largest = j;
        }
        const auto& term = list.terms[q.index];
        EXPECT_EQ(nearest, q.index) << kNames[q.satellite] << " series " << q.series << " row " << q.index;
        EXPECT_NEAR(term.frequency, q.frequency, 1.2e-5) << kNames[q.satellite] << " " << q.series << " " << q.index;
        worstFrequency = std::fmax(worstFrequency, std::fabs(term.frequency - q.frequency));
        if (q.largest) {
            EXPECT_EQ(largest, q.index) << kNames[q.satellite] << " series " << q.series;
            EXPECT_NEAR(term.amplitude, q.amplitude, 0.11 * std::abs(q.amplitude)) << kNames[q.satellite];
        }
    }
    std::printf("quoted rows: frequencies within %.2e rad/day of the compiled terms\n", worstFrequency);
}

// Reading the data set afresh gives the compiled tables term for term, in order.
TEST(GalileanTables, AreTheDataSetsTerms) {
    REQUIRE_DATA_FOLDER();
    std::ifstream file(dataFile("galilean/e5_galsat_folded_terms.tsv"));
    ASSERT_TRUE(file) << "missing galilean/e5_galsat_folded_terms.tsv";
    const char* const seriesNames[3] = {"radius", "longitude", "latitude"};
    int read[4][3] = {};
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line.compare(0, 10, "satellite\t") == 0) continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string word; std::getline(fields, word, '\t');) f.push_back(word);
        ASSERT_EQ(f.size(), 9u) << line;
        const int s = std::atoi(f[1].c_str()) - 1;
        const int k = static_cast<int>(std::find(seriesNames, seriesNames + 3, f[2]) - seriesNames);
        ASSERT_TRUE(s >= 0 && s < 4 && k < 3) << line;
        const int index = std::atoi(f[3].c_str()) - 1;
        ASSERT_EQ(index, read[s][k]) << line;
        ASSERT_LT(index, seriesOf(s, k).count) << line;
        const auto& term = seriesOf(s, k).terms[index];
        EXPECT_EQ(term.amplitude, std::atoi(f[5].c_str())) << line;
        EXPECT_EQ(term.phase, std::strtod(f[6].c_str(), nullptr)) << line;
        EXPECT_EQ(term.frequency, std::strtod(f[7].c_str(), nullptr)) << line;
        ++read[s][k];
    }
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(read[s][k], seriesOf(s, k).count) << kNames[s] << " " << k;
}

// ---- The frame ---------------------------------------------------------------------------

TEST(GalileanFrame, FixedMatricesAreTheirElementaryRotations) {
    // I = 3.12072198984 deg (Jupiter's equator on its orbit), i_J = 1.30673618097 deg (the orbit
    // on the ecliptic of B1950.0), Omega_J its node, eps = 23.4457888889 deg (obliquity of B1950.0).
    double equator[3][3], orbit[3][3], m[3][3];
    qarn::axisRotationMatrix('X', -3.12072198984 * kDeg, equator);
    qarn::axisRotationMatrix('X', -1.30673618097 * kDeg, orbit);
    qarn::axisRotationMatrix('Z', -qarn::kJupiterOrbitNode, m);
    qarn::multiplyMatrix(m, orbit, orbit);
    qarn::axisRotationMatrix('X', -23.4457888889 * kDeg, m);
    qarn::multiplyMatrix(m, orbit, orbit);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(qarn::JupiterEquatorToOrbit[i][j], equator[i][j], 1e-15) << i << j;
            EXPECT_NEAR(qarn::JupiterOrbitToEquatorB1950[i][j], orbit[i][j], 1e-12) << i << j;  // measured 1.8e-13
        }
    EXPECT_NEAR(qarn::kJupiterOrbitNode / kDeg, 99.99754, 1e-12);
    EXPECT_NEAR(qarn::kJupiterEquatorNode / kDeg, 316.500101, 1e-12);
    EXPECT_NEAR(qarn::kJupiterEquatorNodeRate / kDeg, 0.00000248, 1e-17);
}

TEST(GalileanFrame, PoleOfJupitersEquatorInTheJ2000Equator) {
    // The Z axis of Jupiter's equatorial frame in the output frame: RA 268.053 deg, Dec 64.495
    // deg at J2000.0 (measured 268.05318, 64.49517; the IAU's pole of Jupiter is 268.0566,
    // 64.4953 then), moving 0.0040 deg between t = 0 and t = 30000 as the node psi turns.
    auto pole = [](double t, double* z) {
        double m[3][3];
        galileanFrameMatrix(t, m);
        for (int i = 0; i < 3; ++i) z[i] = m[i][2];
    };
    double z[3];
    pole(2451545.0 - kEpochJd, z);
    const double ra = std::atan2(z[1], z[0]) / kDeg + 360.0, dec = std::asin(z[2]) / kDeg;
    EXPECT_NEAR(ra, 268.053, 5e-4);
    EXPECT_NEAR(dec, 64.495, 5e-4);
    EXPECT_NEAR(ra, 268.0566, 0.005);
    EXPECT_NEAR(dec, 64.4953, 0.001);
    double first[3], last[3];
    pole(0.0, first);
    pole(30000.0, last);
    const double moved = std::acos(first[0] * last[0] + first[1] * last[1] + first[2] * last[2]) / kDeg;
    EXPECT_LT(moved, 0.01);
    EXPECT_GT(moved, 0.003);
    // The matrix is a rotation.
    double m[3][3];
    galileanFrameMatrix(-50000.0, m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double dot = m[0][i] * m[0][j] + m[1][i] * m[1][j] + m[2][i] * m[2][j];
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-15) << i << j;
        }
}

// ---- The state ---------------------------------------------------------------------------

// The three series summed here from the compiled terms: radius and longitude at t, the
// latitude at the time t' when the mean longitude reaches the perturbed one.  The state in
// Jupiter's equatorial frame is r (cos u, sin u, beta), r = a (1 + xi).
TEST(GalileanTheory, StateIsTheSeriesInJupitersEquatorWithTheLatitudeAtTimeCompleted) {
    auto sum = [](const GalileanTermList& list, double t, bool cosine) {
        double s = 0;
        for (int j = 0; j < list.count; ++j) {
            const double argument = list.terms[j].frequency * t + list.terms[j].phase;
            s += list.terms[j].amplitude * (cosine ? std::cos(argument) : std::sin(argument));
        }
        return s * 1e-7;
    };
    double worstLatitudeShift[4] = {0, 0, 0, 0};
    for (int s = 0; s < 4; ++s) {
        const qarn::GalileanSeries& series = galileanSeries[s];
        const qarn::GalileanOrbitConstants& orbit = galileanOrbitConstants[s];
        for (double t : {0.0, 0.3, 1234.5678, 8544.5, -30000.25, 40000.0}) {
            const double xi = sum(series.radius, t, true);
            const double dLambda = sum(series.longitude, t, false);
            const double beta = sum(series.latitude, t + dLambda / orbit.meanMotion, false);
            const double betaAtT = sum(series.latitude, t, false);
            const double r = orbit.semiMajorAxis * (1 + xi);
            const double psi = qarn::kJupiterEquatorNode - qarn::kJupiterEquatorNodeRate * t;
            const double u = orbit.meanMotion * t + orbit.meanLongitude - psi + dLambda;

            double out[6], p[3];
            JupiterSat(t, s + 1, out);
            toJupiterEquator(t, out, p);
            const double rho = std::hypot(p[0], p[1]);
            EXPECT_NEAR(norm3(out), r * std::sqrt(1 + beta * beta), 1e-15 * r) << kNames[s] << " " << t;
            EXPECT_NEAR(rho, r, 1e-15 * r) << kNames[s] << " " << t;
            EXPECT_NEAR(std::remainder(std::atan2(p[1], p[0]) - u, 2 * kPi), 0.0, 1e-11) << kNames[s] << " " << t;
            EXPECT_NEAR(p[2] / rho, beta, 1e-15) << kNames[s] << " " << t;
            worstLatitudeShift[s] = std::fmax(worstLatitudeShift[s], std::fabs(beta - betaAtT));
        }
    }
    // The latitude at t itself would be off by up to these (rad): visible beside the 1e-15.
    std::printf("latitude at t' against t: Io %.1e, Europa %.1e, Ganymede %.1e, Callisto %.1e rad\n",
                worstLatitudeShift[0], worstLatitudeShift[1], worstLatitudeShift[2], worstLatitudeShift[3]);
    for (int s = 0; s < 4; ++s) EXPECT_GT(worstLatitudeShift[s], 1e-9) << kNames[s];
}

// Over +-41500 days (1863-2090) every 10.37 days: the distance from Jupiter within the sum of
// the radius amplitudes of a (Io: 42420e-7, within 0.43 %), the latitude and the longitude
// from the mean longitude within the sums of their amplitudes.
TEST(GalileanTheory, DistanceLatitudeAndLongitudeWithinTheirSeries) {
    for (int s = 0; s < 4; ++s) {
        const qarn::GalileanOrbitConstants& orbit = galileanOrbitConstants[s];
        const double radiusBound = sumOfAmplitudes(galileanSeries[s].radius);
        const double longitudeBound = sumOfAmplitudes(galileanSeries[s].longitude);
        const double latitudeBound = sumOfAmplitudes(galileanSeries[s].latitude);
        double low = 1, high = -1, worstLatitude = 0, worstLongitude = 0;
        for (double t = -41500.0; t <= 41500.0; t += 10.37) {
            double out[6], p[3];
            JupiterSat(t, s + 1, out);
            toJupiterEquator(t, out, p);
            const double rho = std::hypot(p[0], p[1]);
            const double psi = qarn::kJupiterEquatorNode - qarn::kJupiterEquatorNodeRate * t;
            const double meanFromNode = orbit.meanMotion * t + orbit.meanLongitude - psi;
            low = std::fmin(low, rho / orbit.semiMajorAxis - 1);
            high = std::fmax(high, rho / orbit.semiMajorAxis - 1);
            worstLatitude = std::fmax(worstLatitude, std::fabs(p[2] / rho));
            worstLongitude =
                std::fmax(worstLongitude, std::fabs(std::remainder(std::atan2(p[1], p[0]) - meanFromNode, 2 * kPi)));
        }
        std::printf("%-8s distance/a - 1 in [%.5f %%, %.5f %%] (bound %.5f %%), latitude %.5f (%.5f), "
                    "longitude %.5f (%.5f) rad\n",
                    kNames[s], 100 * low, 100 * high, 100 * radiusBound, worstLatitude, latitudeBound, worstLongitude,
                    longitudeBound);
        EXPECT_LE(std::fmax(-low, high), radiusBound) << kNames[s];
        EXPECT_LE(worstLatitude, latitudeBound) << kNames[s];
        EXPECT_LE(worstLongitude, longitudeBound) << kNames[s];
        // Most of each bound is reached: the forced terms dominate.
        EXPECT_GT(std::fmax(-low, high), 0.5 * radiusBound) << kNames[s];
        EXPECT_GT(worstLatitude, 0.5 * latitudeBound) << kNames[s];
        if (s == 0) {
            EXPECT_LT(std::fmax(-low, high), 0.0043);
        }
    }
}

// Five-point difference quotients of the positions (step 0.004 day).  The velocity leaves out
// the turning of the node psi inside the frame matrix, a term of size c r (c = 4.33e-8 rad/day):
// the quotients differ from it by at most that, and by rounding once the term is added.
TEST(GalileanTheory, VelocitiesAgainstDifferenceQuotients) {
    const double h = 0.004;
    double worst = 0, worstRelativeToTerm = 0, worstWithTerm = 0;
    for (int s = 0; s < 4; ++s)
        for (double t : {-20000.0, -1.5, 0.0, 2345.678, 8544.5, 20000.25}) {
            double at[6], p[4][6];
            JupiterSat(t, s + 1, at);
            const double steps[4] = {-2 * h, -h, h, 2 * h};
            for (int n = 0; n < 4; ++n) JupiterSat(t + steps[n], s + 1, p[n]);
            // The missing term: the rate of the frame matrix applied to the position in
            // Jupiter's equatorial frame (the matrix is linear in psi, hence in t).
            double before[3][3], after[3][3], q[3];
            galileanFrameMatrix(t - 1, before);
            galileanFrameMatrix(t + 1, after);
            toJupiterEquator(t, at, q);
            double missing[3], difference[3], rest[3];
            for (int k = 0; k < 3; ++k) {
                const double numeric = (p[0][k] - 8 * p[1][k] + 8 * p[2][k] - p[3][k]) / (12 * h);
                missing[k] = 0;
                for (int j = 0; j < 3; ++j) missing[k] += (after[k][j] - before[k][j]) / 2 * q[j];
                difference[k] = numeric - at[3 + k];
                rest[k] = difference[k] - missing[k];
            }
            const double term = qarn::kJupiterEquatorNodeRate * std::hypot(q[0], q[1]);
            // The node turns about the pole of Jupiter's orbit, 3.1 deg from that of its equator.
            EXPECT_NEAR(norm3(missing), term, 2e-3 * term) << kNames[s] << " " << t;
            EXPECT_LE(norm3(difference), term + 3e-11) << kNames[s] << " " << t;
            EXPECT_LE(norm3(rest), 3e-11) << kNames[s] << " " << t;
            worst = std::fmax(worst, norm3(difference));
            worstRelativeToTerm = std::fmax(worstRelativeToTerm, norm3(difference) / term);
            worstWithTerm = std::fmax(worstWithTerm, norm3(rest));
        }
    // Measured: 5.5e-10 AU/day (0.082 km/day, Callisto; 1.2e-7 of its speed) as returned,
    // 1.5e-11 AU/day with the node's turning added (the quotients' own error, step and rounding).
    std::printf("velocity against difference quotients: %.2e AU/day = %.3f km/day (%.3f c r); with the "
                "node's turning added %.1e AU/day\n",
                worst, worst * kKmPerAu, worstRelativeToTerm, worstWithTerm);
}

// ---- Against JPL's satellite ephemerides -------------------------------------------------

// The Jovicentric states of the four satellites against those of the JPL ephemerides in
// swe-sat-data (read through the Swiss Ephemeris, mean equator and equinox of J2000, TDB)
// over the files' span, 1800-2200, every 19.1 days, and closer about the theory's epoch,
// 1950-2000, every 3.1 days.
TEST(GalileanTheory, AgainstJplSatelliteEphemerides) {
    struct Window {
        const char* name;
        double first, last, step;
        double position[4], velocity[4];  // tolerances: km, km/day
    };
    // Measured (median / largest position in km, largest velocity difference in km/day):
    //              1950-2000                1800-2200
    //   Io         46 /  243,   853        1225 / 2704, 9627
    //   Europa    136 /  798,  1114         303 / 1389, 2014
    //   Ganymede  126 /  494,   392        1956 / 4622, 3736
    //   Callisto  170 /  279,    96        2686 / 5093, 1895
    // The differences grow away from the epoch 1976.  E5's terms are used here with the mean
    // longitudes and motions of the fit whose frame is used, and the two fits' mean motions
    // differ (Io by 3.4e-8 rad/day): E5's own would give 134 / 1543 km for Io, 635 / 3685 km
    // for Callisto.  A frame mistake shows as thousands of km even about the epoch (leaving out
    // the precession from B1950.0: 5400 km for Io, 23000 km for Callisto in 1950-2000).
    const Window windows[] = {
        {"1950-2000", 2433282.5, 2451544.5, 3.1, {280, 900, 570, 320}, {1000, 1300, 460, 115}},
        {"1800-2200", 2378496.5, 2524593.5, 19.1, {3000, 1600, 5100, 5600}, {10700, 2300, 4150, 2100}},
    };
    for (const Window& w : windows)
        for (int s = 0; s < 4; ++s) {
            const int moon = swe_reference::moonNumber(SE_JUPITER, s + 1);
            std::vector<double> distances;
            double worstVelocity = 0;
            for (double jd = w.first; jd <= w.last; jd += w.step) {
                double reference[6], out[6];
                std::string error;
                ASSERT_TRUE(swe_reference::moonState(jd, moon, SE_JUPITER, reference, &error)) << error;
                JupiterSat(jd - kEpochJd, s + 1, out);
                const double d[3] = {out[0] - reference[0], out[1] - reference[1], out[2] - reference[2]};
                const double v[3] = {out[3] - reference[3], out[4] - reference[4], out[5] - reference[5]};
                distances.push_back(norm3(d) * kKmPerAu);
                worstVelocity = std::fmax(worstVelocity, norm3(v) * kKmPerAu);
            }
            std::sort(distances.begin(), distances.end());
            const double median = distances[distances.size() / 2], largest = distances.back();
            std::printf("%s %-8s against JPL (%zu dates): median %.0f km, largest %.0f km, velocity %.0f km/day "
                        "(%.1f m/s)\n",
                        w.name, kNames[s], distances.size(), median, largest, worstVelocity,
                        worstVelocity * 1000 / 86400);
            EXPECT_LT(largest, w.position[s]) << w.name << " " << kNames[s];
            EXPECT_LT(worstVelocity, w.velocity[s]) << w.name << " " << kNames[s];
        }
}

// ---- Bad input ---------------------------------------------------------------------------

TEST(GalileanBadInput, SatelliteNumbersAndTimes) {
    const double fill = -7777.0;
    auto call = [&](double t, int satellite, double* cells) {
        std::fill(cells, cells + 10, fill);
        JupiterSat(t, satellite, cells + 2);
        return cells[0] == fill && cells[1] == fill && cells[8] == fill && cells[9] == fill;
    };
    double cells[10];
    // Numbers outside 1..4: six zeros.
    for (int satellite : {0, 5, -1, 100, INT_MIN, INT_MAX}) {
        EXPECT_TRUE(call(8544.5, satellite, cells)) << satellite;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(cells[2 + k], 0.0) << satellite << " " << k;
    }
    // Every call writes all six elements whatever they held.
    for (int satellite = 1; satellite <= 4; ++satellite) {
        double fresh[6];
        JupiterSat(8544.5, satellite, fresh);
        EXPECT_TRUE(call(8544.5, satellite, cells));
        for (int k = 0; k < 6; ++k) EXPECT_EQ(cells[2 + k], fresh[k]) << satellite << " " << k;
    }
    // Times that are not finite give no finite element; huge ones return.
    const double inf = std::numeric_limits<double>::infinity();
    for (int satellite = 1; satellite <= 4; ++satellite) {
        for (double t : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
            EXPECT_TRUE(call(t, satellite, cells)) << satellite << " " << t;
            for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isnan(cells[2 + k])) << satellite << " " << t << " " << k;
        }
        for (double t : {1e300, -1e300}) EXPECT_TRUE(call(t, satellite, cells)) << satellite << " " << t;
    }
}

}  // namespace
