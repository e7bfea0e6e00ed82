// The satellites of Saturn, TASS 1.7: the compiled tables against the data set and the
// theory's published rows, the theory's own telling values (semi-major axes, the Titan-Hyperion
// resonance, the time arguments, the frame), the velocity, bad input, and the states against
// JPL's satellite ephemerides.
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
#include "satellites/saturnian.h"
#include "swe_satellites.h"

namespace {

using qarn::kSaturnianLambda;
using qarn::kSaturnianLongPeriod;
using qarn::kSaturnianP;
using qarn::kSaturnianZ;
using qarn::kSaturnianZeta;
using qarn::tass17Constants;
using qarn::tass17Layout;
using qarn::tass17Multipliers;
using qarn::tass17Terms;

const double kPi = 3.141592653589793;
const double kDeg = kPi / 180.0;
const double kKmPerAu = 149597870.7;
const double kMainEpoch = 2444240.0;      // JD of t = 0
const double kHyperionEpoch = 2451545.0;  // JD of tHyperion = 0
const char* const kNames[9] = {"", "Mimas", "Enceladus", "Tethys", "Dione", "Rhea", "Titan", "Hyperion", "Iapetus"};

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void stateAt(double jd, int satellite, double* out) {
    SaturnSat(jd - kMainEpoch, jd - kHyperionEpoch, satellite, out);
}

// The elements of a satellite at one date, as the evaluator forms them.
void elementsAt(double t, double tHyperion, int satellite, double* elements) {
    double L[8];
    qarn::saturnianLongPeriodSeries(t / 365.25, L);
    qarn::saturnianElements(satellite, t / 365.25, tHyperion, L, elements);
}

// ---- The compiled tables -----------------------------------------------------------------

TEST(SaturnianTables, CountsLayoutAndTellingRows) {
    // p, long-period, lambda, z, zeta for satellites 1..8 as published.
    const int counts[8][5] = {{8, 29, 6, 38, 32},  {3, 3, 9, 13, 5},      {4, 28, 12, 23, 34},    {10, 3, 16, 21, 9},
                              {11, 11, 16, 21, 9}, {7, 18, 18, 35, 22}, {109, 0, 230, 195, 61}, {100, 22, 219, 184, 80}};
    // The series lie back to back in the order Mimas ... Titan, Iapetus, Hyperion; the
    // multiplier records likewise, without the long-period series and Hyperion.
    const int order[8] = {1, 2, 3, 4, 5, 6, 8, 7};
    int term = 0, record = 0;
    for (int s : order) {
        const qarn::SaturnianSeriesLayout& l = tass17Layout[s - 1];
        for (int k = 0; k < 5; ++k) EXPECT_EQ(l.count[k], counts[s - 1][k]) << kNames[s] << " series " << k;
        EXPECT_EQ(l.firstTerm, term) << kNames[s];
        EXPECT_EQ(l.firstMultipliers, s == 7 ? -1 : record) << kNames[s];
        for (int k = 0; k < 5; ++k) term += l.count[k];
        if (s != 7) record += l.count[kSaturnianP] + l.count[kSaturnianLambda] + l.count[kSaturnianZ] + l.count[kSaturnianZeta];
    }
    EXPECT_EQ(term, 1674);
    EXPECT_EQ(term, qarn::kSaturnianTerms);
    EXPECT_EQ(record, qarn::kSaturnianMultiplierRecords);

    // The telling first terms.
    struct Row {
        int satellite, series, n;  // n: 0-based index in the series
        double A, phi, nu;
        double k[8];
    };
    const Row rows[] = {
        {1, kSaturnianLongPeriod, 0, 0.7574073228630605, 0.6863463000141887, 0.08904537688864059, {}},
        {1, kSaturnianP, 0, 0.005196910356411064, kPi, 0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {1, kSaturnianLambda, 0, 0.0001456357118609923, 0.242960733241143, 2428.763081719043, {2, 0, -2, 0, 0, 0, 0, 0}},
        {7, kSaturnianP, 0, 0.0052691985018283, 1.8036772525418, 0.009810539955099671, {}},
    };
    for (const Row& r : rows) {
        const qarn::SaturnianSeriesLayout& l = tass17Layout[r.satellite - 1];
        int index = r.n, kIndex = r.n;
        for (int k = 0; k < r.series; ++k) {
            index += l.count[k];
            if (k != kSaturnianLongPeriod) kIndex += l.count[k];
        }
        const qarn::SaturnSeriesTerm& t = tass17Terms[l.firstTerm + index];
        EXPECT_EQ(t.A, r.A) << kNames[r.satellite] << " series " << r.series;
        EXPECT_EQ(t.phi, r.phi) << kNames[r.satellite] << " series " << r.series;
        EXPECT_EQ(t.nu, r.nu) << kNames[r.satellite] << " series " << r.series;
        if (r.series != kSaturnianLongPeriod && r.satellite != 7) {
            for (int j = 0; j < 8; ++j) EXPECT_EQ(tass17Multipliers[l.firstMultipliers + kIndex].k[j], r.k[j]) << j;
        }
    }

    // k7 is zero everywhere; Rhea's and Titan's inclination series have no multipliers.
    for (int m = 0; m < qarn::kSaturnianMultiplierRecords; ++m) EXPECT_EQ(tass17Multipliers[m].k[6], 0.0) << m;
    for (int s : {5, 6}) {
        const qarn::SaturnianSeriesLayout& l = tass17Layout[s - 1];
        const int first = l.firstMultipliers + l.count[kSaturnianP] + l.count[kSaturnianLambda] + l.count[kSaturnianZ];
        for (int n = 0; n < l.count[kSaturnianZeta]; ++n)
            for (int j = 0; j < 8; ++j) EXPECT_EQ(tass17Multipliers[first + n].k[j], 0.0) << kNames[s] << " " << n;
    }

    // The constants as the theory quotes them: lambda0, n in lambda, n0 for the semi-major
    // axis, the mass; Hyperion's lambda0 and daily rate, and its p constant.
    struct Constants {
        double lambda0, n, n0, mass, p0;
    };
    const Constants expected[8] = {
        {0.1822484926062486, 2435.144296437475, 2435.1442964376256, 6.34e-8, 0.0},
        {0.7997716657090215, 1674.867298497696, 1674.8672984977934, 1.5e-7, 0.0},
        {5.239109365414447, 1215.663929056177, 1215.6639290563387, 1.06e-6, 0.0},
        {1.99459258527906, 838.5108703595477, 838.5108703596533, 1.963e-6, 0.0},
        {6.221340947932125, 508.009319753336, 508.0093197532943, 4.32e-6, 0.0},
        {4.936792168079816, 143.9240478491399, 143.92404784913774, 2.36638e-4, 0.0},
        {4.348683610500939, 0.2953088138695055, 107.86154426583488, 3e-8, -0.001574686065780747},
        {0.1661250302251527, 28.92852233006167, 28.92852233006243, 3.1e-6, 0.0},
    };
    for (int s = 1; s <= 8; ++s) {
        const qarn::SaturnianConstants& c = tass17Constants[s - 1];
        const Constants& e = expected[s - 1];
        EXPECT_EQ(c.lambda0, e.lambda0) << kNames[s];
        EXPECT_EQ(c.n, e.n) << kNames[s];
        EXPECT_EQ(c.n0, e.n0) << kNames[s];
        EXPECT_EQ(c.mass, e.mass) << kNames[s];
        EXPECT_EQ(c.p0, e.p0) << kNames[s];
    }

    // The stored rotation from Saturn's equator to the ecliptic is R3(-Omega) R1(-I) of the
    // equator's angles, and Saturn's GM is (k 365.25)^2 / 3498.79, both to their last digits.
    double r1[3][3], r3[3][3], m[3][3];
    qarn::axisRotationMatrix('X', -28.0512 * kDeg, r1);
    qarn::axisRotationMatrix('Z', -169.5291 * kDeg, r3);
    qarn::multiplyMatrix(r3, r1, m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(qarn::SaturnEquatorToEclipticJ2000[r][c], m[r][c], 3e-16) << r << c;
    const double gm = std::pow(0.01720209895 * 365.25, 2) / 3498.790;
    EXPECT_NEAR(qarn::kSaturnGM, gm, 1e-15 * gm);
}

// Split one line of a tab-separated file.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) out.push_back(field);
    return out;
}

// Every compiled term and multiplier is the nearest double to the data set's digits, in its
// order; the constants are the data set's (the mean motions per year are its per-day values
// times 365.25, the masses the reciprocals of its mass ratios).
TEST(SaturnianTables, EveryValueEqualsTheDataSet) {
    REQUIRE_DATA_FOLDER();
    const std::string termsPath = dataFile("tass17/tass17_terms.tsv");
    std::ifstream terms(termsPath);
    ASSERT_TRUE(terms) << "missing " << termsPath;
    const char* const seriesNames[5] = {"p", "lp", "lambda", "z", "zeta"};
    std::string line;
    bool header = true;
    int rows = 0, mismatches = 0;
    while (std::getline(terms, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> f = fields(line);
        ASSERT_EQ(f.size(), 14u) << line;
        const int s = std::atoi(f[0].c_str()), n = std::atoi(f[2].c_str()) - 1;
        ASSERT_TRUE(s >= 1 && s <= 8) << line;
        int series = 0;
        while (series < 5 && f[1] != seriesNames[series]) ++series;
        ASSERT_LT(series, 5) << line;
        const qarn::SaturnianSeriesLayout& l = tass17Layout[s - 1];
        ASSERT_TRUE(n >= 0 && n < l.count[series]) << line;
        int index = l.firstTerm + n, record = l.firstMultipliers + n;
        for (int k = 0; k < series; ++k) {
            index += l.count[k];
            if (k != kSaturnianLongPeriod) record += l.count[k];
        }
        const qarn::SaturnSeriesTerm& t = tass17Terms[index];
        bool same = t.A == std::strtod(f[3].c_str(), nullptr) && t.phi == std::strtod(f[4].c_str(), nullptr) &&
                    t.nu == std::strtod(f[5].c_str(), nullptr);
        for (int j = 0; j < 8; ++j) {
            const double k = std::strtod(f[6 + j].c_str(), nullptr);
            if (series == kSaturnianLongPeriod || s == 7)
                same = same && k == 0.0;  // such terms have no multiplier record
            else
                same = same && tass17Multipliers[record].k[j] == k;
        }
        if (!same && ++mismatches <= 5) ADD_FAILURE() << "compiled term differs: " << line;
        ++rows;
    }
    EXPECT_EQ(rows, qarn::kSaturnianTerms);
    EXPECT_EQ(mismatches, 0);

    const std::string constantsPath = dataFile("tass17/tass17_constants.tsv");
    std::ifstream constants(constantsPath);
    ASSERT_TRUE(constants) << "missing " << constantsPath;
    int checked = 0;
    while (std::getline(constants, line)) {
        const std::vector<std::string> f = fields(line);
        if (f.size() != 4 || f[0].empty() || f[0][0] == '#' || f[0] == "sat") continue;
        const int s = std::atoi(f[0].c_str());
        if (s < 1 || s > 8) continue;
        const qarn::SaturnianConstants& c = tass17Constants[s - 1];
        const double value = std::strtod(f[3].c_str(), nullptr);
        const std::string& q = f[2];
        if (q == "lambda0") {
            EXPECT_EQ(c.lambda0, value) << kNames[s];
        } else if (q == "n_per_year" || q == "rate_per_day") {
            EXPECT_EQ(c.n, value) << kNames[s];
        } else if (q == "p0") {
            EXPECT_EQ(c.p0, value) << kNames[s];
        } else if (q == "aam_per_day") {
            EXPECT_NEAR(c.n0, value * 365.25, 2e-16 * c.n0) << kNames[s];
        } else if (q == "mass_reciprocal") {
            EXPECT_NEAR(c.mass * value, 1.0, 1e-12) << kNames[s];
        } else {
            ADD_FAILURE() << "unknown constant " << line;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 8 * 4 + 1);  // four per satellite, and Hyperion's p0
}

// ---- The theory ----------------------------------------------------------------------------

// With p = 0 and the other elements zero the satellite sits on Saturn's equatorial x axis at
// the semi-major axis that n0, the mass and Saturn's GM give.
TEST(SaturnianTheory, SemiMajorAxesFromTheMeanMotions) {
    const struct {
        int satellite;
        double a;  // AU
    } cases[] = {{1, 0.001239154220835739}, {6, 0.00816746272955505}, {8, 0.02380079335428845}};
    for (const auto& c : cases) {
        const double elements[6] = {0, 0, 0, 0, 0, 0};
        double state[6];
        qarn::saturnianElementsToState(c.satellite, elements, state);
        EXPECT_DOUBLE_EQ(state[0], c.a) << kNames[c.satellite];
        EXPECT_EQ(state[1], 0.0);
        EXPECT_EQ(state[2], 0.0);
        // Circular motion: the speed is n0 a (AU per year), along +y.
        EXPECT_NEAR(state[4], tass17Constants[c.satellite - 1].n0 * c.a, 1e-15 * state[4]) << kNames[c.satellite];
    }
}

// The resonance angle 4 lambda_Hyperion - 3 lambda_Titan - varpi_Hyperion librates about 180
// degrees; it stays inside 120..240 degrees over 1900-2100 only when both times belong to one
// date: Hyperion's time 3.3 days off puts it outside the band at every date.
TEST(SaturnianTheory, TitanHyperionResonanceHoldsOnlyForOneDate) {
    double lowest = 360, highest = 0, shiftedInside = 0;
    int dates = 0;
    for (double jd = 2415020.5; jd <= 2488070.5; jd += 7.3) {
        for (double shift : {0.0, 3.3}) {
            double titan[6], hyperion[6];
            elementsAt(jd - kMainEpoch, jd - kHyperionEpoch, 6, titan);
            elementsAt(jd - kMainEpoch, jd - kHyperionEpoch + shift, 7, hyperion);
            const double angle = 4 * hyperion[1] - 3 * titan[1] - std::atan2(hyperion[3], hyperion[2]);
            double degrees = std::fmod(angle / kDeg, 360.0);
            if (degrees < 0) degrees += 360.0;
            if (shift == 0.0) {
                lowest = std::min(lowest, degrees);
                highest = std::max(highest, degrees);
            } else if (degrees >= 120.0 && degrees <= 240.0) {
                ++shiftedInside;
            }
        }
        ++dates;
    }
    std::printf("Titan-Hyperion resonance angle 1900-2100: %.1f .. %.1f deg over %d dates\n", lowest, highest, dates);
    EXPECT_GE(lowest, 120.0);
    EXPECT_LE(highest, 240.0);
    EXPECT_EQ(shiftedInside, 0);
}

// Hyperion depends on tHyperion alone, the others on t alone; the long-period series of one
// satellite enter the series of another (Tethys's moves Mimas) but never Hyperion's.
TEST(SaturnianTheory, EachSatelliteReadsItsOwnTimeAndTheSharedLongPeriodSeries) {
    const double t = 7305.0 + 1234.5, tH = 1234.5;
    for (int s = 1; s <= 8; ++s) {
        double a[6], b[6];
        SaturnSat(t, tH, s, a);
        if (s == 7)
            SaturnSat(t + 100.0, tH, s, b);
        else
            SaturnSat(t, tH + 100.0, s, b);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(a[i], b[i]) << kNames[s] << " " << i;
    }

    double L[8];
    qarn::saturnianLongPeriodSeries(t / 365.25, L);
    double mimas[6], hyperion[6];
    qarn::saturnianElements(1, t / 365.25, tH, L, mimas);
    qarn::saturnianElements(7, t / 365.25, tH, L, hyperion);
    L[2] += 0.1;  // Tethys
    double mimasMoved[6], hyperionMoved[6];
    qarn::saturnianElements(1, t / 365.25, tH, L, mimasMoved);
    qarn::saturnianElements(7, t / 365.25, tH, L, hyperionMoved);
    EXPECT_GT(std::fabs(mimasMoved[1] - mimas[1]), 1e-5);  // 2 (L1 - L3) terms in the longitude
    for (int i = 0; i < 6; ++i) EXPECT_EQ(hyperionMoved[i], hyperion[i]) << i;
}

// The returned velocity against a symmetric difference of returned positions (±0.001 day,
// whose own error is below 1e-5 of the speed).  The theory's velocity is the two-body velocity
// of its mean elements, not the derivative of its series: measured 1900-2100 every 97.3 days,
// 2.2e-5..3.7e-5 of the speed for Mimas to Titan, 1.1e-4 for Iapetus, 1.5e-3 for Hyperion.
TEST(SaturnianTheory, VelocityAgreesWithDifferenceQuotients) {
    const double tolerance[9] = {0, 5e-5, 5e-5, 5e-5, 5e-5, 5e-5, 5e-5, 2e-3, 1.5e-4};
    const double h = 0.001;
    for (int s = 1; s <= 8; ++s) {
        double worst = 0;
        for (double jd = 2415020.5; jd < 2488070.5; jd += 97.3) {
            double now[6], after[6], before[6];
            stateAt(jd, s, now);
            stateAt(jd + h, s, after);
            stateAt(jd - h, s, before);
            double d[3];
            for (int k = 0; k < 3; ++k) d[k] = (after[k] - before[k]) / (2 * h) - now[3 + k];
            worst = std::max(worst, norm3(d) / norm3(now + 3));
        }
        EXPECT_LT(worst, tolerance[s]) << kNames[s];
    }
}

// The state is the equatorial orbit turned by the stored matrix and the obliquity of J2000,
// and its velocity also carries the small rate that the theory gives the obliquity's turn
// (2.26937890431606e-6 rad per year), added while the velocity is still per year.
TEST(SaturnianTheory, FrameAndTheTurningObliquity) {
    const double t = 9000.25, tH = t - 7305.0;
    for (int s : {1, 7, 8}) {
        double elements[6], equatorial[6], ecliptic[6], expected[6], out[6];
        elementsAt(t, tH, s, elements);
        qarn::saturnianElementsToState(s, elements, equatorial);
        qarn::applyMatrixToState(qarn::SaturnEquatorToEclipticJ2000, equatorial, ecliptic);
        double r1[3][3];
        qarn::axisRotationMatrix('X', -0.40909262968940374, r1);
        qarn::applyMatrixToState(r1, ecliptic, expected);
        const double rate = 2.26937890431606e-6;
        expected[4] += rate * expected[2];
        expected[5] -= rate * expected[1];
        SaturnSat(t, tH, s, out);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(out[k], expected[k], 1e-16) << kNames[s] << " " << k;
            EXPECT_NEAR(out[3 + k], expected[3 + k] / 365.25, 1e-17) << kNames[s] << " " << k;
        }
        // The rate term itself is far above that tolerance.
        EXPECT_GT(rate * std::hypot(expected[1], expected[2]) / 365.25, 1e-13) << kNames[s];
    }
}

// ---- Bad input -----------------------------------------------------------------------------

TEST(SaturnianBadInput, SatelliteNumbersOutsideOneToEightGiveZeros) {
    for (int s : {0, 9, -1, 100, INT_MIN, INT_MAX}) {
        double out[8];
        for (double& v : out) v = 7.0;
        SaturnSat(1000.0, -6305.0, s, out + 1);
        EXPECT_EQ(out[0], 7.0);
        EXPECT_EQ(out[7], 7.0);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(out[i], 0.0) << s << " " << i;
    }
}

// Times that are not finite give NaN in all six elements of the satellites that read them;
// huge times give some finite state near Saturn.  Either way the call returns at once and
// writes nothing outside its six elements.
TEST(SaturnianBadInput, NonFiniteAndHugeTimes) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf, 1e300, -1e300}) {
        for (int s = 0; s <= 8; ++s) {
            double out[8];
            for (double& v : out) v = 7.0;
            // The time that the satellite reads is bad, the other one ordinary.
            const double t = s == 7 ? 1000.0 : bad, tH = s == 7 ? bad : -6305.0;
            SaturnSat(t, tH, s, out + 1);
            EXPECT_EQ(out[0], 7.0);
            EXPECT_EQ(out[7], 7.0);
            for (int i = 1; i <= 6; ++i) {
                if (s == 0)
                    EXPECT_EQ(out[i], 0.0) << bad;
                else if (std::isfinite(bad))
                    EXPECT_TRUE(std::isfinite(out[i])) << kNames[s] << " " << bad << " " << i;
                else
                    EXPECT_TRUE(std::isnan(out[i])) << kNames[s] << " " << bad << " " << i;
            }
            if (s != 0 && std::isfinite(bad)) {
                EXPECT_LT(norm3(out + 1), 0.03) << kNames[s] << " " << bad;
            }
        }
    }
}

// ---- Against JPL's satellite ephemerides ---------------------------------------------------

// The states relative to Saturn's centre against the JPL satellite ephemerides of
// swe-sat-data (files sepm9601..sepm9608 read through the Swiss Ephemeris), every 7.3 days
// over each file's span: Mimas JD 2415015.5-2469081.5 (1900-2048), the others
// JD 2378491.5-2524599.5 (1800-2200).  Measured (position median / largest, km; velocity
// largest, m/s):
//   Mimas      1029 / 2840   198      Titan     350 / 1051   4.1
//   Enceladus   662 / 2566   135      Hyperion 4684 / 28157 86.2
//   Tethys      265 /  789    27.9    Iapetus   787 / 2903   1.84
//   Dione       404 / 1030    26.1
//   Rhea        554 / 1239    19.5
// The differences are the theory's own: nearly all along the orbit, smallest over the decades
// of the observations that TASS was fitted to (about 1950-1990) and growing away from them; a
// frame or time mistake would show as thousands of km at every moon.  Tolerances are some 10% above the measurements.
TEST(SaturnianReference, AgainstJplSatelliteEphemerides) {
    const struct {
        int satellite;
        double firstJD, lastJD;
        double medianKm, largestKm, largestVelocity;  // km, km, m/s
    } cases[] = {
        {1, 2415020.5, 2469080.5, 1150, 3100, 220},  {2, 2378500.5, 2524590.5, 730, 2800, 150},
        {3, 2378500.5, 2524590.5, 300, 870, 31},     {4, 2378500.5, 2524590.5, 450, 1200, 29},
        {5, 2378500.5, 2524590.5, 610, 1400, 22},    {6, 2378500.5, 2524590.5, 390, 1200, 4.6},
        {7, 2378500.5, 2524590.5, 5200, 31000, 97},  {8, 2378500.5, 2524590.5, 870, 3200, 2.1},
    };
    const double kmPerSecond = kKmPerAu / 86400.0;
    for (const auto& c : cases) {
        const int moon = swe_reference::moonNumber(SE_SATURN, c.satellite);
        std::vector<double> km;
        double largestVelocity = 0;
        for (double jd = c.firstJD; jd <= c.lastJD; jd += 7.3) {
            double reference[6], out[6];
            std::string error;
            ASSERT_TRUE(swe_reference::moonState(jd, moon, SE_SATURN, reference, &error))
                << kNames[c.satellite] << " JD " << jd << ": " << error;
            stateAt(jd, c.satellite, out);
            double d[6];
            for (int k = 0; k < 6; ++k) d[k] = out[k] - reference[k];
            km.push_back(norm3(d) * kKmPerAu);
            largestVelocity = std::max(largestVelocity, norm3(d + 3) * kmPerSecond * 1000.0);
        }
        std::sort(km.begin(), km.end());
        const double median = km[km.size() / 2], largest = km.back();
        std::printf("%-9s against JPL (%zu dates): median %.0f km, largest %.0f km, velocity %.2f m/s\n",
                    kNames[c.satellite], km.size(), median, largest, largestVelocity);
        EXPECT_LT(median, c.medianKm) << kNames[c.satellite];
        EXPECT_LT(largest, c.largestKm) << kNames[c.satellite];
        EXPECT_LT(largestVelocity, c.largestVelocity) << kNames[c.satellite];
    }
}

}  // namespace
