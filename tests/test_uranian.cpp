// The satellites of Uranus (GUST86): the compiled tables against the published listing and the
// data set, the argument reduction, Kepler's equation in k and h, the two-body state, the frame,
// the velocities, the theory against JPL's satellite ephemerides, and bad input.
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

#include "data_dir.h"
#include "qarn.h"
#include "core/rotation.h"
#include "satellites/precession_b1950.h"
#include "satellites/uranian.h"
#include "swe_satellites.h"

namespace {

using qarn::gust86Satellites;
using qarn::UranianSatellite;
using qarn::UranianTerm;

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
const double kDegree = kPi / 180.0;
const double kKmPerAu = 149597870.66;  // the theory's astronomical unit
const double kFill = -7777.0;
const char* const kNames[6] = {"", "Miranda", "Ariel", "Umbriel", "Titania", "Oberon"};

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

double distance3(const double* a, const double* b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return norm3(d);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The terms of one list (N, L, z, zeta) of a satellite.
const UranianTerm* listStart(const UranianSatellite& s, int list) {
    const UranianTerm* t = s.terms;
    for (int l = 0; l < list; ++l) t += s.termCount[l];
    return t;
}

// ---- The compiled tables -----------------------------------------------------------------

struct PublishedTerm {
    int list;
    double coefficient;
    int multiplier[15];
};

// Miranda's 25 periodic terms as published, in the theory's order.
const PublishedTerm kMiranda[] = {
    {qarn::kUranianN, -0.00003492, {1, -3, 2}},
    {qarn::kUranianN, 0.00000847, {2, -6, 4}},
    {qarn::kUranianN, 0.00000131, {3, -9, 6}},
    {qarn::kUranianN, -0.00005228, {1, -1}},
    {qarn::kUranianN, -0.00013665, {2, -2}},
    {qarn::kUranianL, 0.02547217, {1, -3, 2}},
    {qarn::kUranianL, -0.00308831, {2, -6, 4}},
    {qarn::kUranianL, -0.0003181, {3, -9, 6}},
    {qarn::kUranianL, -0.00003749, {4, -12, 8}},
    {qarn::kUranianL, -0.00005785, {1, -1}},
    {qarn::kUranianL, -0.00006232, {2, -2}},
    {qarn::kUranianL, -0.00002795, {3, -3}},
    {qarn::kUranianZ, 0.00131238, {0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZ, 0.00007181, {0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZ, 0.00006977, {0, 0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZ, 0.00000675, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZ, 0.00000627, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZ, -0.00012331, {-1, 2}},
    {qarn::kUranianZ, 0.00003952, {-2, 3}},
    {qarn::kUranianZ, 0.0001941, {1}},
    {qarn::kUranianZeta, 0.03787171, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZeta, 0.00002701, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZeta, 0.00003076, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZeta, 0.00001218, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {qarn::kUranianZeta, 0.00000537, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
};

TEST(UranianTables, MirandaTermsAsPublished) {
    const UranianSatellite& m = gust86Satellites[0];
    const int counts[4] = {5, 7, 8, 5};
    for (int l = 0; l < 4; ++l) EXPECT_EQ(m.termCount[l], counts[l]) << l;
    int index[4] = {0, 0, 0, 0};
    for (const PublishedTerm& p : kMiranda) {
        const UranianTerm& t = listStart(m, p.list)[index[p.list]];
        EXPECT_EQ(t.coefficient, p.coefficient) << "list " << p.list << " term " << index[p.list];
        for (int j = 0; j < 15; ++j)
            EXPECT_EQ(t.multiplier[j], p.multiplier[j]) << "list " << p.list << " term " << index[p.list] << " " << j;
        ++index[p.list];
    }
}

TEST(UranianTables, CountsConstantsAndTheDAlembertRule) {
    struct Published {
        int counts[4];
        double n0, l0, lRate, gm;
    };
    const Published published[5] = {
        {{5, 7, 8, 5}, 4.44352267, -0.23805158, 4.44519055, 4.4},
        {{3, 8, 9, 5}, 2.49254257, 3.09804641, 2.49295252, 86.1},
        {{6, 19, 16, 5}, 1.5159549, 2.28540169, 1.51614811, 84.0},
        {{12, 19, 18, 5}, 0.72166316, 0.85635879, 0.72171851, 230.0},
        {{10, 14, 17, 5}, 0.46658054, -0.9155918, 0.46669212, 200.0},
    };
    for (int s = 0; s < 5; ++s) {
        const UranianSatellite& sat = gust86Satellites[s];
        const Published& p = published[s];
        for (int l = 0; l < 4; ++l) EXPECT_EQ(sat.termCount[l], p.counts[l]) << kNames[s + 1] << " list " << l;
        EXPECT_EQ(sat.n0, p.n0) << kNames[s + 1];
        EXPECT_EQ(sat.l0, p.l0) << kNames[s + 1];
        EXPECT_EQ(sat.lRate, p.lRate) << kNames[s + 1];
        EXPECT_EQ(sat.gm, p.gm) << kNames[s + 1];
        // The mean longitude's rate is the an-argument's frequency, and its phase the same angle.
        EXPECT_EQ(sat.lRate, std::round(sat.meanMotion * 1e8) / 1e8) << kNames[s + 1];
        EXPECT_NEAR(sat.l0, sat.meanMotionPhase, 1e-6) << kNames[s + 1];

        // Rotation invariance: the multipliers of the longitudes and of the perihelia add up to
        // 0 in N and L and to 1 in z; every zeta term is one ai argument with multiplier 1.  A
        // column slip in the table breaks this.
        const UranianTerm* t = sat.terms;
        for (int l = 0; l < 4; ++l)
            for (int n = 0; n < sat.termCount[l]; ++n, ++t) {
                int longitudes = 0, inclinations = 0;
                for (int j = 0; j < 10; ++j) longitudes += t->multiplier[j];
                for (int j = 10; j < 15; ++j) inclinations += t->multiplier[j];
                if (l == qarn::kUranianZeta) {
                    EXPECT_EQ(longitudes, 0) << kNames[s + 1] << " zeta " << n;
                    EXPECT_EQ(t->multiplier[10 + n], 1) << kNames[s + 1] << " zeta " << n;
                    EXPECT_EQ(inclinations, 1) << kNames[s + 1] << " zeta " << n;
                } else {
                    EXPECT_EQ(longitudes, l == qarn::kUranianZ ? 1 : 0) << kNames[s + 1] << " list " << l << " " << n;
                    EXPECT_EQ(inclinations % 2, 0) << kNames[s + 1] << " list " << l << " " << n;
                }
            }
    }
}

std::vector<std::vector<std::string>> readTsv(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path << " is missing";
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TEST(UranianTables, EveryValueOfTheDataSet) {
    REQUIRE_DATA_FOLDER();
    const auto constants = readTsv(dataFile("gust86/gust86_constants.tsv"));
    ASSERT_EQ(constants.size(), 5u);
    for (int s = 0; s < 5; ++s) {
        const UranianSatellite& sat = gust86Satellites[s];
        const double compiled[10] = {sat.meanMotion, sat.meanMotionPhase, sat.eccentricityFrequency,
                                     sat.eccentricityPhase, sat.inclinationFrequency, sat.inclinationPhase,
                                     sat.gm, sat.n0, sat.l0, sat.lRate};
        ASSERT_EQ(constants[s].size(), 12u);
        EXPECT_EQ(constants[s][1], kNames[s + 1]);
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(compiled[c], std::strtod(constants[s][2 + c].c_str(), nullptr)) << kNames[s + 1] << " " << c;
    }

    const auto terms = readTsv(dataFile("gust86/gust86_terms.tsv"));
    ASSERT_EQ(terms.size(), 196u);
    const char* lists[4] = {"N", "L", "z", "zeta"};
    size_t row = 0;
    for (int s = 0; s < 5; ++s) {
        const UranianTerm* t = gust86Satellites[s].terms;
        for (int l = 0; l < 4; ++l)
            for (int n = 0; n < gust86Satellites[s].termCount[l]; ++n, ++t, ++row) {
                ASSERT_LT(row, terms.size());
                const auto& f = terms[row];
                ASSERT_EQ(f.size(), 20u) << "row " << row;
                EXPECT_EQ(std::atoi(f[0].c_str()), s + 1) << "row " << row;
                EXPECT_EQ(f[2], lists[l]) << "row " << row;
                EXPECT_EQ(std::atoi(f[3].c_str()), n + 1) << "row " << row;
                EXPECT_EQ(t->coefficient, std::strtod(f[4].c_str(), nullptr)) << "row " << row;
                for (int j = 0; j < 15; ++j) EXPECT_EQ(t->multiplier[j], std::atoi(f[5 + j].c_str())) << "row " << row;
            }
    }
    EXPECT_EQ(row, terms.size());
}

// ---- Arguments, Kepler's equation, the two-body state ------------------------------------

TEST(UranianArguments, ReducedIntoOneTurn) {
    struct Case {
        double angle, reduced;
    };
    // Zero and negative angles land in (0, 2pi], positive ones in [0, 2pi).
    const Case cases[] = {{0.0, kTwoPi},  {-kTwoPi, kTwoPi}, {-1.0, kTwoPi - 1.0}, {-7.0, 2 * kTwoPi - 7.0},
                          {1.0, 1.0},     {kTwoPi, 0.0},     {7.0, 7.0 - kTwoPi},  {-1e-300, kTwoPi}};
    for (const Case& c : cases) EXPECT_NEAR(qarn::reduceUranianAngle(c.angle), c.reduced, 1e-15) << c.angle;

    double a[15];
    qarn::uranianArguments(0.0, a);
    for (int s = 0; s < 5; ++s) {
        const UranianSatellite& sat = gust86Satellites[s];
        const double phases[3] = {sat.meanMotionPhase, sat.eccentricityPhase, sat.inclinationPhase};
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_NEAR(a[5 * kind + s], phases[kind] < 0 ? phases[kind] + kTwoPi : phases[kind], 1e-15);
    }
    // A hundred years on, from the frequencies in rad/day and degrees per Julian year.
    const double t = 36525.0;
    qarn::uranianArguments(t, a);
    for (int s = 0; s < 5; ++s) {
        const UranianSatellite& sat = gust86Satellites[s];
        const double expected[3] = {sat.meanMotion * t + sat.meanMotionPhase,
                                    sat.eccentricityFrequency * 100.0 * kDegree + sat.eccentricityPhase,
                                    sat.inclinationFrequency * 100.0 * kDegree + sat.inclinationPhase};
        for (int kind = 0; kind < 3; ++kind) {
            const double value = a[5 * kind + s];
            EXPECT_GT(value, 0.0);
            EXPECT_LE(value, kTwoPi);
            EXPECT_NEAR(std::remainder(value - expected[kind], kTwoPi), 0.0, 1e-9) << s << " " << kind;
        }
    }
}

TEST(UranianKepler, SolvesTheEquationInKAndH) {
    // L = 0 gives 0 without iterating; k = h = 0 gives L itself.
    EXPECT_EQ(qarn::solveKeplerKH(0.0, 0.3, -0.2), 0.0);
    for (double L : {1e-12, 0.5, 3.0, kTwoPi - 1e-9, 6.0}) EXPECT_EQ(qarn::solveKeplerKH(L, 0.0, 0.0), L);

    struct Case {
        double L, k, h;
    };
    const Case cases[] = {{0.1, 0.0013, 0.0002},   {2.0, -0.004, 0.003},  {kTwoPi, 0.0017, -0.001},
                          {4.5, 0.1, 0.2},          {1e-8, 0.3, 0.0},      {3.0, -0.5, 0.4},
                          {5.9, 0.6, -0.6},         {0.7, 0.0, 0.9}};
    for (const Case& c : cases) {
        const double F = qarn::solveKeplerKH(c.L, c.k, c.h);
        EXPECT_NEAR(F - c.k * std::sin(F) + c.h * std::cos(F), c.L, 4e-15 * (1 + std::fabs(c.L)))
            << c.L << " " << c.k << " " << c.h;
    }
}

TEST(UranianKepler, EndsOnInputsThatNeverConverge) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (const double L : {nan, inf, -inf}) EXPECT_TRUE(std::isnan(qarn::solveKeplerKH(L, 0.001, 0.001))) << L;
    EXPECT_TRUE(std::isnan(qarn::solveKeplerKH(1.0, nan, 0.0)));
    EXPECT_TRUE(std::isnan(qarn::solveKeplerKH(1.0, 0.0, inf)));
    // A parabolic orbit makes the first Newton step infinite (1 - k cos F0 = 0 at F0 = 1e-300),
    // a step that halving never shortens: the halvings are counted, so this returns.
    EXPECT_FALSE(std::isfinite(qarn::solveKeplerKH(1e-300, 1.0, 0.0)));
}

TEST(UranianElliptic, TwoBodyStateOfTheElements) {
    const double mu = qarn::kUranusGM + 84.0;
    struct Case {
        double a, L, k, h, q, p;
    };
    const Case cases[] = {{129872.0, 0.3, 0.0013, -0.0002, 0.0378, 0.0012},
                          {266000.0, 4.0, -0.003, 0.0025, -0.0004, 0.0009},
                          {583500.0, 5.9, 0.1, 0.2, 0.3, -0.4},
                          {436000.0, 2.2, 0.0, 0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        const double elements[6] = {c.a, c.L, c.k, c.h, c.q, c.p};
        double r[3], v[3];
        qarn::ellipticToState(elements, mu, r, v);
        const double n = std::sqrt(mu / (c.a * c.a * c.a));  // rad/s

        // Energy and the pole of the orbit: q + i p = sin(i/2) exp(i node).
        const double radius = norm3(r), speed = norm3(v);
        EXPECT_NEAR(speed * speed / 2 - mu / radius, -mu / (2 * c.a), 1e-12 * mu / c.a) << c.a;
        const double pole[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0]};
        const double s2 = c.q * c.q + c.p * c.p, sinI = 2 * std::sqrt(s2 * (1 - s2)), cosI = 1 - 2 * s2;
        const double node = std::atan2(c.p, c.q), h = norm3(pole);
        EXPECT_NEAR(pole[0] / h, sinI * std::sin(node), 1e-13) << c.a;
        EXPECT_NEAR(pole[1] / h, -sinI * std::cos(node), 1e-13) << c.a;
        EXPECT_NEAR(pole[2] / h, cosI, 1e-13) << c.a;
        EXPECT_NEAR(h, std::sqrt(mu * c.a * (1 - c.k * c.k - c.h * c.h)), 1e-12 * h) << c.a;

        // The velocity is the rate of the position along the fixed ellipse (L advancing at n).
        const double step = 0.01 / n;  // seconds
        double p[4][3];
        const double offsets[4] = {-2, -1, 1, 2};
        for (int m = 0; m < 4; ++m) {
            const double moved[6] = {c.a, c.L + offsets[m] * n * step, c.k, c.h, c.q, c.p};
            double unused[3];
            qarn::ellipticToState(moved, mu, p[m], unused);
        }
        for (int i = 0; i < 3; ++i) {
            const double rate = (p[0][i] - 8 * p[1][i] + 8 * p[2][i] - p[3][i]) / (12 * step);
            EXPECT_NEAR(v[i], rate, 1e-9 * speed) << c.a << " " << i;
        }
    }
}

// ---- The theory ----------------------------------------------------------------------------

TEST(UranianSatellites, MirandaDistanceAndTheFrameOfUranussPole) {
    // a = (mu 86400^2 / N0^2)^(1/3) with Miranda's N0 and mass: 129872 km, about 0.000868 AU.
    const double mu = qarn::kUranusGM + gust86Satellites[0].gm, n0 = gust86Satellites[0].n0;
    const double a = std::cbrt(mu * 86400.0 * 86400.0 / (n0 * n0));
    EXPECT_NEAR(a, 129872.1, 0.05);
    double closest = 1e9, farthest = 0;
    for (double t = -30000.0; t <= 30000.0; t += 7.3) {
        double out[6];
        UranusSat(t, 1, out);
        closest = std::min(closest, norm3(out) * kKmPerAu);
        farthest = std::max(farthest, norm3(out) * kKmPerAu);
    }
    // e about 0.0013 (up to 0.0015 with the forced terms): within a(1 -+ 0.002).
    EXPECT_GT(closest, a * (1 - 0.002));
    EXPECT_LT(farthest, a * (1 + 0.002));
    EXPECT_NEAR(a / kKmPerAu, 0.000868, 5e-7);

    // The stored matrix is that of Uranus's pole at RA 76 deg 36' 24", Dec 15 deg 01' 56" (B1950).
    const double alpha = (76 + 36 / 60.0 + 24 / 3600.0) * kDegree, delta = (15 + 1 / 60.0 + 56 / 3600.0) * kDegree;
    const double sa = std::sin(alpha), ca = std::cos(alpha), sd = std::sin(delta), cd = std::cos(delta);
    const double rows[3][3] = {{sa, ca * sd, ca * cd}, {-ca, sa * sd, sa * cd}, {0, -cd, sd}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(qarn::UranusEquatorToB1950[i][j], rows[i][j], 1e-15) << i << j;

    // Uranus's pole in the output frame (the mean equator of J2000): RA 77.32 deg, Dec 15.10 deg.
    double pole[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 3; ++i) pole[i] = qarn::UranusEquatorToB1950[i][2];
    qarn::applyMatrixToState(qarn::PrecessionB1950ToJ2000, pole, pole);
    const double ra = std::atan2(pole[1], pole[0]) / kDegree, dec = std::asin(pole[2] / norm3(pole)) / kDegree;
    std::printf("Uranus's pole in the output frame: RA %.4f deg, Dec %.4f deg\n", ra, dec);
    EXPECT_NEAR(ra, 77.32, 0.005);
    EXPECT_NEAR(dec, 15.10, 0.006);

    // Through the whole chain: the orbits of Ariel, Umbriel, Titania and Oberon lie within
    // 0.15 deg of Uranus's equator, so their mean orbital pole over a revolution is that pole.
    for (int s = 2; s <= 5; ++s) {
        const double period = kTwoPi / gust86Satellites[s - 1].n0;
        double sum[3] = {0, 0, 0};
        for (int m = 0; m < 64; ++m) {
            double out[6];
            UranusSat(2000.0 + period * m / 64, s, out);
            const double h[3] = {out[1] * out[5] - out[2] * out[4], out[2] * out[3] - out[0] * out[5],
                                 out[0] * out[4] - out[1] * out[3]};
            for (int i = 0; i < 3; ++i) sum[i] += h[i] / norm3(h);
        }
        const double cosAngle = (sum[0] * pole[0] + sum[1] * pole[1] + sum[2] * pole[2]) / (norm3(sum) * norm3(pole));
        EXPECT_LT(std::acos(std::min(1.0, cosAngle)) / kDegree, 0.15) << kNames[s];
    }
}

// Five-point difference quotient of the returned positions, AU/day.
void positionRate(int satellite, double t, double h, double* rate) {
    double p[4][6];
    const double offsets[4] = {-2, -1, 1, 2};
    for (int m = 0; m < 4; ++m) UranusSat(t + offsets[m] * h, satellite, p[m]);
    for (int i = 0; i < 3; ++i) rate[i] = (p[0][i] - 8 * p[1][i] + 8 * p[2][i] - p[3][i]) / (12 * h);
}

TEST(UranianSatellites, VelocitiesAgainstDifferenceQuotients) {
    // The velocity is that of the two-body orbit of the elements of the moment: it leaves out
    // the rates of the periodic terms, chiefly of the forced eccentricities that turn with the
    // satellites' longitudes.  Measured over 1802-2199: within 3.6e-5 of the speed for Miranda,
    // 4.9e-5 Ariel, 1.05e-4 Umbriel, 1.29e-4 Titania, 2.32e-4 Oberon.  A velocity left in km/s
    // or left out of a rotation would be off by far more.
    const double tolerance[6] = {0, 4.5e-5, 6e-5, 1.3e-4, 1.6e-4, 2.8e-4};
    for (int s = 1; s <= 5; ++s) {
        const double step = 0.01 * kTwoPi / gust86Satellites[s - 1].n0;  // a hundredth of an orbit
        double worst = 0;
        for (double t = -65000.0; t <= 80000.0; t += 1013.7) {
            double out[6], rate[3];
            UranusSat(t, s, out);
            positionRate(s, t, step, rate);
            worst = std::max(worst, distance3(out + 3, rate) / norm3(out + 3));
        }
        std::printf("%s: velocity against the difference quotient of the positions within %.2e of the speed\n",
                    kNames[s], worst);
        EXPECT_LT(worst, tolerance[s]) << kNames[s];
    }
}

TEST(UranianSatellites, AgainstJplSatelliteEphemerides) {
    // Reference: the JPL satellite ephemerides of Debian's swe-sat-data (files 9701..9705) read
    // through the Swiss Ephemeris, Uranus-centred, mean equator and equinox of J2000; they span
    // JD 2378500.5-2524500.5 (1800-2200).  GUST86 was fitted to the observations up to Voyager 2
    // (1986): its errors, mostly along the orbit, grow from some tens of km around 1980 to
    // thousands at the ends of the span, from small errors of the mean motions.
    // Measured every 12.7 days (1800-2200) against the limits below, a tenth or so above:
    //               1800-2200 km        1975-1995 km      velocity km/day
    //               median  largest     median  largest   median  largest
    //   Miranda       580    2361         158     401       2574   10482
    //   Ariel         933    1960          89     227       2329    4849
    //   Umbriel      2107    4714          97     229       3198    7043
    //   Titania      1608    4105          97     163       1157    2807
    //   Oberon       1883    4598          59     117        870    2036
    // The velocity differences are those of the positions times the mean motions.
    struct Limits {
        double median, largest, nearMedian, nearLargest, velocityMedian, velocityLargest;
    };
    const Limits limits[6] = {{},
                              {650, 2600, 190, 450, 2900, 11500},
                              {1050, 2200, 110, 270, 2600, 5400},
                              {2350, 5200, 120, 270, 3600, 7800},
                              {1800, 4500, 120, 200, 1300, 3100},
                              {2100, 5100, 75, 140, 970, 2300}};
    const int sweNumber[6] = {0, 5, 1, 2, 3, 4};  // Swiss numbering: Ariel 1 .. Oberon 4, Miranda 5
    const double first = 2378500.5, last = 2524500.5, nearFirst = 2442413.5, nearLast = 2449718.5;
    for (int s = 1; s <= 5; ++s) {
        const int moon = swe_reference::moonNumber(SE_URANUS, sweNumber[s]);
        std::vector<double> position, velocity, near;
        double largest = 0, worstJd = 0;
        for (double jd = first; jd <= last; jd += 12.7) {
            double reference[6];
            std::string error;
            ASSERT_TRUE(swe_reference::moonState(jd, moon, SE_URANUS, reference, &error)) << jd << ": " << error;
            double out[6];
            UranusSat(jd - qarn::kUranianEpochJD, s, out);
            const double km = distance3(out, reference) * kKmPerAu;
            if (km > largest) largest = km, worstJd = jd;
            position.push_back(km);
            velocity.push_back(distance3(out + 3, reference + 3) * kKmPerAu);
            if (jd >= nearFirst && jd <= nearLast) near.push_back(km);
        }
        const double nearLargest = *std::max_element(near.begin(), near.end());
        const double velocityLargest = *std::max_element(velocity.begin(), velocity.end());
        std::printf("%s against JPL, 1800-2200: median %.0f km, largest %.0f km (JD %.1f); 1975-1995: median %.0f km, "
                    "largest %.0f km; velocity median %.0f km/day, largest %.0f km/day\n",
                    kNames[s], median(position), largest, worstJd, median(near), nearLargest, median(velocity),
                    velocityLargest);
        const Limits& l = limits[s];
        EXPECT_LT(median(position), l.median) << kNames[s];
        EXPECT_LT(largest, l.largest) << kNames[s];
        EXPECT_LT(median(near), l.nearMedian) << kNames[s];
        EXPECT_LT(nearLargest, l.nearLargest) << kNames[s];
        EXPECT_LT(median(velocity), l.velocityMedian) << kNames[s];
        EXPECT_LT(velocityLargest, l.velocityLargest) << kNames[s];
    }
}

// ---- Bad input ---------------------------------------------------------------------------

// A six-double output with a guard cell on each side.
struct Output {
    double cells[8];
    Output() { std::fill(cells, cells + 8, kFill); }
    double* data() { return cells + 1; }
    double operator[](int k) const { return cells[1 + k]; }
    bool guardsIntact() const { return cells[0] == kFill && cells[7] == kFill; }
};

TEST(UranianSatellites, SatelliteNumbersOutsideOneToFiveGiveZeros) {
    for (int satellite : {0, 6, -1, 7, 100, INT_MIN, INT_MAX}) {
        Output out;
        UranusSat(1000.0, satellite, out.data());
        EXPECT_TRUE(out.guardsIntact()) << satellite;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], 0.0) << satellite << " " << k;
    }
}

TEST(UranianSatellites, NonFiniteAndHugeTimes) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (int s = 1; s <= 5; ++s) {
        for (double t : {nan, inf, -inf}) {
            Output out;
            UranusSat(t, s, out.data());
            EXPECT_TRUE(out.guardsIntact()) << kNames[s] << " " << t;
            for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isnan(out[k])) << kNames[s] << " " << t << " " << k;
        }
        // Meaningless but finite: the arguments are reduced to one turn whatever their size.
        for (double t : {1e300, -1e300}) {
            Output out;
            UranusSat(t, s, out.data());
            EXPECT_TRUE(out.guardsIntact()) << kNames[s] << " " << t;
            for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isfinite(out[k])) << kNames[s] << " " << t << " " << k;
        }
    }
}

}  // namespace
