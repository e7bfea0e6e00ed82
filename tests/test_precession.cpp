// Precession: the evaluator of the twelve quantities and its tables, the equatorial and
// ecliptic matrices, the reduction of orbital elements, against ERFA and against one another.
#include <gtest/gtest.h>
#include <erfa.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "core/rotation.h"
#include "earth/precession.h"
#include "qarn.h"

namespace {

using qarn::EarthModel;

const double kArcsecond = 4.84813681109536e-6;  // radians
const double kMas = kArcsecond / 1000.0;
const double kTwoPi = 6.283185307179586;
const double kJ2000 = 2451545.0;
const double kFill = -7777.0;
const EarthModel kModels[] = {EarthModel::IAU, EarthModel::IERS};

const char* modelName(EarthModel model) { return model == EarthModel::IAU ? "IAU" : "IERS"; }

// Julian date of a year (Julian years from J2000).
double jdOfYear(double year) { return kJ2000 + (year - 2000.0) * 365.25; }

// The evaluator through its exported entry, twelve quantities and their rates.
std::vector<double> allQuantities(EarthModel model, double jd0, double jd1) {
    TimeVector t0 = {jd0, 0.0}, t1 = {jd1, 0.0};
    std::vector<double> out(24, 0.0);
    if (model == EarthModel::IAU) IAUprecession(t0, t1, out, 0, 12);
    else IERSprecession(t0, t1, out, 0, 12);
    return out;
}

void equatorialMatrix(EarthModel model, double jd0, double jd1, double m[3][3]) {
    qarn::equatorialPrecessionMatrix(model, jd0, 0.0, jd1, 0.0, m);
}
void eclipticMatrix(EarthModel model, double jd0, double jd1, double m[3][3]) {
    qarn::eclipticPrecessionMatrix(model, jd0, 0.0, jd1, 0.0, m);
}

// The angle of the rotation a * b^T (radians), from its antisymmetric part: small angles keep
// their digits.
double rotationAngle(const double a[3][3], const double b[3][3]) {
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) r[i][k] = a[i][0] * b[k][0] + a[i][1] * b[k][1] + a[i][2] * b[k][2];
    const double x = r[2][1] - r[1][2], y = r[0][2] - r[2][0], z = r[1][0] - r[0][1];
    return 0.5 * std::sqrt(x * x + y * y + z * z);
}

double largestFromIdentity(const double m[3][3]) {
    double largest = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(m[r][k] - (r == k ? 1.0 : 0.0)));
    return largest;
}

// a * b * c, built with the library's own product.
void product(const double a[3][3], const double b[3][3], const double c[3][3], double out[3][3]) {
    qarn::multiplyMatrix(b, c, out);
    qarn::multiplyMatrix(a, out, out);
}

// ---- The evaluator -----------------------------------------------------------------------

TEST(PrecessionQuantities, TellingValuesOneCenturyFromJ2000) {
    // T = 0, t = 0.1 millennium: the check values that accompany the two coefficient sets,
    // arcseconds.
    struct Case {
        EarthModel model;
        double zeta, z, theta;
    };
    const Case cases[] = {
        {EarthModel::IAU, 2306.4112081848, 2307.2044781889, 2003.7336727634},
        {EarthModel::IERS, 2306.4112293848, 2307.2045070889, 2003.7335806634},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(modelName(c.model));
        TimeVector t0 = {2451545.0, 0.0}, t1 = {2488070.0, 0.0};
        // Guard cells after the six that quantities 5..7 fill; the six themselves hold junk,
        // which the evaluator must overwrite, not add to.
        std::vector<double> out = {1e3, -2e3, 3e3, -4e3, 5e3, -6e3, kFill, kFill, kFill, kFill};
        std::vector<double> zeroed(6, 0.0);
        if (c.model == EarthModel::IAU) {
            IAUprecession(t0, t1, out, 5, 8);
            IAUprecession(t0, t1, zeroed, 5, 8);
        } else {
            IERSprecession(t0, t1, out, 5, 8);
            IERSprecession(t0, t1, zeroed, 5, 8);
        }
        EXPECT_NEAR(out[0] / kArcsecond, c.theta, 1e-9);
        EXPECT_NEAR(out[1] / kArcsecond, c.zeta, 1e-9);
        EXPECT_NEAR(out[2] / kArcsecond, c.z, 1e-9);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], zeroed[k]) << k;
        for (int k = 6; k < 10; ++k) EXPECT_EQ(out[k], kFill) << k;
        EXPECT_EQ(out.size(), 10u);
    }
}

TEST(PrecessionQuantities, SameEpochGivesTheConstantTermsAndFirstOrderRates) {
    for (EarthModel model : kModels) {
        SCOPED_TRACE(modelName(model));
        // J2000, and an epoch five centuries away split unevenly: the interval is zero either way.
        for (TimeVector t0 : {TimeVector{kJ2000, 0.0}, TimeVector{2269082.5, 0.123456789}}) {
            std::vector<double> out(24, kFill);
            if (model == EarthModel::IAU) IAUprecession(t0, t0, out, 0, 12);
            else IERSprecession(t0, t0, out, 0, 12);
            for (int q = 0; q < 12; ++q) {
                if (qarn::precessionPowers[q].lowest == 1) EXPECT_EQ(out[q], 0.0) << q;
                else EXPECT_NE(out[q], 0.0) << q;
            }
            // The equator's inclination on the fixed ecliptic of t0 has no first-order change.
            EXPECT_EQ(out[12 + qarn::kOmegaA], 0.0);
            // epsilon_A and omega_A both start from the obliquity of t0.
            EXPECT_EQ(out[qarn::kEpsilonA], out[qarn::kOmegaA]);
        }
        // At J2000: the obliquity 84381.412" and the general precession 5028.8200" per century of
        // Simon et al. (1994), and the rate of the obliquity, -46.80927" (IAU) or -46.809555"
        // (IERS) per century.
        std::vector<double> out = allQuantities(model, kJ2000, kJ2000);
        EXPECT_NEAR(out[qarn::kEpsilonA] / kArcsecond, 84381.412, 1e-9);
        EXPECT_NEAR(out[12 + qarn::kPrecessionInLongitude] * 36525.0 / kArcsecond, 5028.8200, 1e-9);
        EXPECT_NEAR(out[12 + qarn::kEpsilonA] * 36525.0 / kArcsecond,
                    model == EarthModel::IAU ? -46.80927 : -46.809555, 1e-10);
    }
}

TEST(PrecessionQuantities, RatesAreTheDerivativesOfTheValues) {
    // Central differences over +-1 day in the final epoch; the truncation error of the quotient
    // is far below rounding.  Measured worst 2.9e-16 rad/day (rates reach 7e-7 rad/day).
    const double pairs[][2] = {
        {kJ2000, kJ2000},        {kJ2000, 2488070.0},   {2305447.5, 2305447.5}, {2305447.5, 2597641.5},
        {2524593.5, 2378496.5},  {2378496.5, 2451545.0},
    };
    for (EarthModel model : kModels) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(::testing::Message() << modelName(model) << " " << pair[0] << " -> " << pair[1]);
            TimeVector t0 = {pair[0], 0.0}, t1 = {pair[1], 0.0}, after = {pair[1], 1.0}, before = {pair[1], -1.0};
            std::vector<double> at(24), up(24), down(24);
            ASSERT_FALSE(qarn::precessionQuantities(model, t0[0], t0[1], t1[0], t1[1], at, 0, 12));
            qarn::precessionQuantities(model, t0[0], t0[1], after[0], after[1], up, 0, 12);
            qarn::precessionQuantities(model, t0[0], t0[1], before[0], before[1], down, 0, 12);
            for (int q = 0; q < 12; ++q) EXPECT_NEAR(at[12 + q], (up[q] - down[q]) / 2.0, 2e-15) << q;
        }
    }
}

TEST(PrecessionQuantities, EveryCoefficientOfTheRowsCountsFarFromJ2000) {
    // A plain Horner evaluation of all six coefficients of every row, far from J2000 where the
    // highest powers of T and t weigh most: the evaluator must use each row to its last
    // coefficient and each quantity to its last row.  The two agree to rounding, relative to the
    // sum of the terms' sizes (measured: a unit or two in the last place of the result); the
    // highest coefficients weigh 1e-6 of that sum or more here.
    const double arguments[][2] = {{-1.2, 2.5}, {0.7, -1.9}, {2.0, 1.0}, {-0.35, -0.8}};
    for (EarthModel model : kModels) {
        const qarn::PrecessionRow* rows = model == EarthModel::IAU ? qarn::iauPrecessionRows : qarn::iersPrecessionRows;
        for (const auto& arg : arguments) {
            const double T = arg[0], t = arg[1];
            SCOPED_TRACE(::testing::Message() << modelName(model) << " T " << T << " t " << t);
            double out[24];
            qarn::evaluatePrecession(model, T, t, out, 0, 12);
            const double kRelative = 1e-15;
            for (int q = 0; q < 12; ++q) {
                const qarn::PrecessionPowers powers = qarn::precessionPowers[q];
                // Q = sum over rows of t^j S_j(T), each S_j in Horner form; the sizes of the
                // terms set the rounding to expect.
                double value = 0.0, rate = 0.0, valueScale = 0.0, rateScale = 0.0;
                for (int j = powers.highest; j >= powers.lowest; --j) {
                    const double* c = rows[qarn::precessionFirstRow[q] + j - powers.lowest].coefficient;
                    const double S = c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * (c[4] + T * c[5]))));
                    double Sscale = 0.0;
                    for (int k = 0; k < 6; ++k) Sscale += std::fabs(c[k] * std::pow(T, k));
                    value += std::pow(t, j) * S;
                    valueScale += std::fabs(std::pow(t, j)) * Sscale;
                    if (j > 0) {
                        rate += j * std::pow(t, j - 1) * S;
                        rateScale += j * std::fabs(std::pow(t, j - 1)) * Sscale;
                    }
                }
                const double unit = kArcsecond / 10000.0;
                EXPECT_NEAR(out[q], value * unit, kRelative * valueScale * unit) << q;
                EXPECT_NEAR(out[12 + q], rate / 365250.0 * unit, kRelative * rateScale / 365250.0 * unit) << q;
            }
        }
    }
}

TEST(PrecessionQuantities, BadRangesAndShortOutputsLeaveTheOutputAsItWas) {
    struct Case {
        int first, last;
        std::size_t size;
    };
    const Case cases[] = {
        {-1, 3, 24}, {0, 13, 26}, {-3, -1, 24}, {12, 13, 24}, {INT_MIN, 3, 24}, {0, INT_MAX, 24},
        {5, 5, 24},  {12, 12, 24}, {0, 0, 24},  {6, 5, 24},   {12, 0, 24},
        {5, 8, 5},   {0, 12, 23},  {11, 12, 1}, {0, 1, 0},
    };
    for (EarthModel model : kModels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << modelName(model) << " " << c.first << ".." << c.last << " size " << c.size);
            TimeVector t0 = {kJ2000, 0.0}, t1 = {2488070.0, 0.0};
            std::vector<double> out(c.size);
            for (std::size_t k = 0; k < c.size; ++k) out[k] = kFill - static_cast<double>(k);
            const std::vector<double> before = out;
            if (model == EarthModel::IAU) IAUprecession(t0, t1, out, c.first, c.last);
            else IERSprecession(t0, t1, out, c.first, c.last);
            EXPECT_EQ(out, before);
            EXPECT_TRUE(qarn::precessionQuantities(model, t0[0], t0[1], t1[0], t1[1], out, c.first, c.last));
            EXPECT_EQ(out, before);
            if (c.size >= 24) {
                // The raw evaluator refuses the same ranges.
                qarn::evaluatePrecession(model, 0.0, 0.1, out.data(), c.first, c.last);
                EXPECT_EQ(out, before);
            }
        }
        // Exactly 2n elements is enough.
        std::vector<double> exact(6, kFill);
        EXPECT_FALSE(qarn::precessionQuantities(model, kJ2000, 0.0, 2488070.0, 0.0, exact, 5, 8));
        for (double v : exact) EXPECT_NE(v, kFill);
    }
}

TEST(Precession, DatesThatAreNotFiniteGiveNaNPromptly) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (EarthModel model : kModels) {
        for (double bad : {nan, inf, -inf}) {
            for (int slot = 0; slot < 4; ++slot) {
                SCOPED_TRACE(::testing::Message() << modelName(model) << " " << bad << " in date part " << slot);
                double d[4] = {kJ2000, 0.25, 2488070.0, 0.5};
                d[slot] = bad;
                std::vector<double> out(26, kFill);
                ASSERT_FALSE(qarn::precessionQuantities(model, d[0], d[1], d[2], d[3], out, 0, 12));
                for (int k = 0; k < 24; ++k) EXPECT_FALSE(std::isfinite(out[k])) << k;
                EXPECT_EQ(out[24], kFill);
                EXPECT_EQ(out[25], kFill);

                double m[3][3];
                qarn::equatorialPrecessionMatrix(model, d[0], d[1], d[2], d[3], m);
                for (int r = 0; r < 3; ++r)
                    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isnan(m[r][k])) << "equatorial " << r << k;
                qarn::eclipticPrecessionMatrix(model, d[0], d[1], d[2], d[3], m);
                for (int r = 0; r < 3; ++r)
                    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isnan(m[r][k])) << "ecliptic " << r << k;
                double i = 0.5, node = 1.0, peri = 2.0;
                qarn::precessOrbit(model, d[0], d[1], d[2], d[3], i, node, peri);
                EXPECT_TRUE(std::isnan(i));
                EXPECT_TRUE(std::isnan(node));
                EXPECT_TRUE(std::isnan(peri));
            }
        }
    }
}

// ---- The tables ----------------------------------------------------------------------------

TEST(PrecessionTables, DrivingTablesDescribeTheRows) {
    EXPECT_EQ(sizeof qarn::iauPrecessionRows / sizeof qarn::iauPrecessionRows[0], 69u);
    EXPECT_EQ(sizeof qarn::iersPrecessionRows / sizeof qarn::iersPrecessionRows[0], 69u);
    int row = 0;
    for (int q = 0; q < 12; ++q) {
        SCOPED_TRACE(q);
        const qarn::PrecessionPowers powers = qarn::precessionPowers[q];
        ASSERT_LE(0, powers.lowest);
        ASSERT_LE(powers.lowest, powers.highest);
        ASSERT_LE(powers.highest, 6);
        // Rows follow one another per quantity, one per power of t.
        EXPECT_EQ(qarn::precessionFirstRow[q], row);
        for (int j = 0; j < 7; ++j) {
            const int degree = qarn::precessionDegree[q][j];
            if (j < powers.lowest || j > powers.highest) {
                EXPECT_EQ(degree, -1) << "power " << j;
                continue;
            }
            EXPECT_LE(0, degree);
            EXPECT_LE(degree, 5);
            for (const qarn::PrecessionRow* set : {qarn::iauPrecessionRows, qarn::iersPrecessionRows}) {
                for (int k = degree + 1; k < 6; ++k) EXPECT_EQ(set[row].coefficient[k], 0.0) << "power " << j << " T^" << k;
            }
            ++row;
        }
    }
    EXPECT_EQ(row, 69);
}

TEST(PrecessionTables, TheIersSetDiffersFromTheIauSetInItsOwnCellsOnly) {
    // Quantity, power of t, power of T, the IERS value (0.0001").
    struct Cell {
        int quantity, powerOft, powerOfT;
        double iers;
    };
    const Cell cells[] = {
        {0, 1, 0, 419961.5},     {0, 1, 1, -753293.7},     {1, 1, 0, -4680955.5},   {1, 1, 1, -302.6},
        {2, 1, 0, 4699756.3},    {3, 0, 0, 6295439879.1},  {3, 0, 1, 329297628.7},  {3, 1, 0, -86792180.7},
        {4, 1, 1, 2224063.9},    {4, 2, 0, 1112032.8},     {5, 1, 0, 200420198.0},  {5, 1, 1, -853136.7},
        {5, 2, 0, -426568.1},    {6, 1, 0, 230609098.9},   {6, 1, 1, 1397507.8},    {6, 2, 0, 302228.2},
        {7, 1, 0, 230609098.9},  {7, 1, 1, 1397507.8},     {7, 2, 0, 1095279.9},    {8, 0, 1, -4680955.5},
        {8, 1, 0, -4680955.5},   {8, 1, 1, -302.6},        {9, 0, 1, -4680955.5},   {10, 1, 0, 503850649.2},
        {10, 1, 1, 492597.2},    {10, 2, 0, -1072381.3},   {11, 1, 0, 1055769.2},   {11, 1, 1, -1888231.2},
        {11, 2, 0, -2381396.2},
    };
    bool differs[69][6] = {};
    for (const Cell& c : cells) {
        const int row = qarn::precessionFirstRow[c.quantity] + c.powerOft - qarn::precessionPowers[c.quantity].lowest;
        EXPECT_EQ(qarn::iersPrecessionRows[row].coefficient[c.powerOfT], c.iers)
            << "quantity " << c.quantity << " t^" << c.powerOft << " T^" << c.powerOfT;
        EXPECT_NE(qarn::iauPrecessionRows[row].coefficient[c.powerOfT], c.iers);
        differs[row][c.powerOfT] = true;
    }
    for (int row = 0; row < 69; ++row) {
        for (int k = 0; k < 6; ++k) {
            if (differs[row][k]) continue;
            EXPECT_EQ(qarn::iersPrecessionRows[row].coefficient[k], qarn::iauPrecessionRows[row].coefficient[k])
                << "row " << row << " T^" << k;
        }
    }
}

// ---- Against ERFA ------------------------------------------------------------------------------

// IAU 1976 precession (Lieske et al. 1977, ERFA's eraPmat76 and eraPrec76).  Simon et al. (1994)
// adopt the general precession 5028.8200" per century where IAU 1976 has 5029.0966"; the
// luni-solar precession is 0.27" per century lower, which makes the rates of zeta and z about
// 0.5 * 0.27" cos(eps) = 0.125" and the rate of theta 0.27" sin(eps) = 0.108" per century lower.
// The two theories therefore part by a quarter of an arcsecond per century, not by rounding.
TEST(PrecessionAgainstErfa, EquatorialMatrixAgainstIau1976) {
    // From J2000 to dates 1900-2100 every 30 days: measured 277.35 mas at 1900 (both sets), 138.7
    // mas at 2100.  The tolerance sits just above the measurement.
    for (EarthModel model : kModels) {
        SCOPED_TRACE(modelName(model));
        double largest = 0.0;
        for (double jd = jdOfYear(1900.0); jd <= jdOfYear(2100.0); jd += 30.0) {
            double ours[3][3], erfa[3][3];
            equatorialMatrix(model, kJ2000, jd, ours);
            eraPmat76(jd, 0.0, erfa);
            largest = std::max(largest, rotationAngle(ours, erfa));
        }
        EXPECT_LT(largest, 280.0 * kMas);
        EXPECT_GT(largest, 270.0 * kMas);
    }
}

TEST(PrecessionAgainstErfa, AnglesAgainstIau1976DifferByTheChangedPrecessionRate) {
    // zeta, z and theta against eraPrec76 between epochs 1900-2100, starting epochs away from
    // J2000 included: the difference divided by the interval is the change of rate alone.
    // Measured per century of interval: zeta and z -126.4 to -127.8 mas, theta -108.7 to -109.0
    // mas; 1950 -> 2050: zeta -127.245, z -126.998, theta -108.823 mas.
    const double years[] = {1900.0, 1950.0, 2000.0, 2050.0, 2100.0};
    for (double y0 : years) {
        for (double y1 : years) {
            if (y0 == y1) continue;
            SCOPED_TRACE(::testing::Message() << y0 << " -> " << y1);
            const double jd0 = jdOfYear(y0), jd1 = jdOfYear(y1);
            double zeta, z, theta;
            eraPrec76(jd0, 0.0, jd1, 0.0, &zeta, &z, &theta);
            const std::vector<double> q = allQuantities(EarthModel::IAU, jd0, jd1);
            const double centuries = (y1 - y0) / 100.0;
            const double perCenturyZeta = (q[qarn::kZetaA] - zeta) / centuries / kMas;
            const double perCenturyZ = (q[qarn::kZA] - z) / centuries / kMas;
            const double perCenturyTheta = (q[qarn::kThetaA] - theta) / centuries / kMas;
            EXPECT_GT(perCenturyZeta, -128.0);
            EXPECT_LT(perCenturyZeta, -126.2);
            EXPECT_GT(perCenturyZ, -128.0);
            EXPECT_LT(perCenturyZ, -126.2);
            EXPECT_GT(perCenturyTheta, -109.1);
            EXPECT_LT(perCenturyTheta, -108.5);
        }
    }
}

TEST(PrecessionAgainstErfa, AllQuantitiesAgainstIau2006) {
    // The IAU 2006 precession (Capitaine et al. 2003, ERFA's eraP06e) from J2000 to dates
    // 1900-2100: a later fit of the same quantities, so a peer for all twelve.  Its zeta and z
    // start from +-2.650545" (they absorb an offset of the equinox); it is added back here.  Pi_A
    // is the node of a nearly coincident ecliptic and is compared as sin(pi_A) dPi_A, the
    // displacement of the ecliptic pole.  Tolerances just above the largest differences measured
    // (mas): P_A 0.63, Q_A 1.76, pi_A 1.69, Pi_A 0.77, p_A 30.4 (IAU 2006 has 5028.796195" per
    // century), theta 13.1, zeta 11.1, z 16.3, eps_A and omega_A 33.5 and 31.8 (84381.406" at
    // J2000 and a faster decrease), psi_A 31.8, chi_A 1.6; the matrices 39.8.
    const double tolerance[12] = {0.7, 1.9, 1.8, 0.9, 32.0, 14.0, 12.5, 18.0, 35.0, 33.0, 33.0, 1.8};
    double largest[12] = {};
    double largestMatrix = 0.0;
    for (double jd = jdOfYear(1900.0); jd <= jdOfYear(2100.0); jd += 30.0) {
        double eps0, psia, oma, bpa, bqa, pia, bpia, epsa, chia, za, zetaa, thetaa, pa, gam, phi, psi;
        eraP06e(jd, 0.0, &eps0, &psia, &oma, &bpa, &bqa, &pia, &bpia, &epsa, &chia, &za, &zetaa, &thetaa, &pa, &gam,
                &phi, &psi);
        const double offset = 2.650545 * kArcsecond;
        const double erfa[12] = {bpa, bqa, pia, bpia, pa, thetaa, zetaa - offset, za + offset, epsa, oma, psia, chia};
        const std::vector<double> ours = allQuantities(EarthModel::IAU, kJ2000, jd);
        for (int q = 0; q < 12; ++q) {
            double d = ours[q] - erfa[q];
            if (q == qarn::kBigPiA) d = std::remainder(d, kTwoPi) * std::sin(pia);
            largest[q] = std::max(largest[q], std::fabs(d));
        }
        double p06[3][3], m[3][3];
        eraIr(p06);
        eraRz(-zetaa, p06);
        eraRy(thetaa, p06);
        eraRz(-za, p06);
        equatorialMatrix(EarthModel::IAU, kJ2000, jd, m);
        largestMatrix = std::max(largestMatrix, rotationAngle(m, p06));
    }
    for (int q = 0; q < 12; ++q) EXPECT_LT(largest[q], tolerance[q] * kMas) << "quantity " << q;
    EXPECT_LT(largestMatrix, 42.0 * kMas);
}

TEST(PrecessionAgainstErfa, TheIersSetStaysWithinAFractionOfAMilliarcsecondOfTheIauSet) {
    // From J2000 to dates 1900-2100: measured 0.105 mas (equatorial) and 0.301 mas (ecliptic); the
    // sets are not the same (above 0.05 mas at 1900 for both matrices).
    double largestEquatorial = 0.0, largestEcliptic = 0.0;
    for (double jd = jdOfYear(1900.0); jd <= jdOfYear(2100.0); jd += 30.0) {
        double a[3][3], b[3][3];
        equatorialMatrix(EarthModel::IAU, kJ2000, jd, a);
        equatorialMatrix(EarthModel::IERS, kJ2000, jd, b);
        largestEquatorial = std::max(largestEquatorial, rotationAngle(a, b));
        eclipticMatrix(EarthModel::IAU, kJ2000, jd, a);
        eclipticMatrix(EarthModel::IERS, kJ2000, jd, b);
        largestEcliptic = std::max(largestEcliptic, rotationAngle(a, b));
    }
    EXPECT_LT(largestEquatorial, 0.12 * kMas);
    EXPECT_GT(largestEquatorial, 0.05 * kMas);
    EXPECT_LT(largestEcliptic, 0.35 * kMas);
    EXPECT_GT(largestEcliptic, 0.05 * kMas);
}

// ---- The matrices ------------------------------------------------------------------------------

TEST(PrecessionMatrices, IdentityForTheSameEpoch) {
    for (EarthModel model : kModels) {
        for (double jd : {kJ2000, 2305447.5, 2597641.5}) {
            SCOPED_TRACE(::testing::Message() << modelName(model) << " " << jd);
            double m[3][3];
            equatorialMatrix(model, jd, jd, m);
            EXPECT_EQ(largestFromIdentity(m), 0.0);
            // The ecliptic matrix turns by Pi_A and back: sin^2 + cos^2 to rounding.
            eclipticMatrix(model, jd, jd, m);
            EXPECT_LT(largestFromIdentity(m), 3e-16);
        }
    }
}

TEST(PrecessionMatrices, OrthonormalAndTheProductsOfTheirElementaryRotations) {
    const double pairs[][2] = {{kJ2000, 2488070.0}, {2415020.5, 2469807.5}, {2524593.5, 2305447.5}, {2086302.5, 2816787.5}};
    for (EarthModel model : kModels) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(::testing::Message() << modelName(model) << " " << pair[0] << " -> " << pair[1]);
            const std::vector<double> q = allQuantities(model, pair[0], pair[1]);
            double equatorial[3][3], ecliptic[3][3], a[3][3], b[3][3], c[3][3], built[3][3];
            equatorialMatrix(model, pair[0], pair[1], equatorial);
            eclipticMatrix(model, pair[0], pair[1], ecliptic);

            qarn::axisRotationMatrix('Z', -q[qarn::kZA], a);
            qarn::axisRotationMatrix('Y', q[qarn::kThetaA], b);
            qarn::axisRotationMatrix('Z', -q[qarn::kZetaA], c);
            product(a, b, c, built);
            EXPECT_LT(rotationAngle(equatorial, built), 1e-15);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(equatorial[r][k], built[r][k], 1e-15);

            qarn::axisRotationMatrix('Z', -(q[qarn::kBigPiA] + q[qarn::kPrecessionInLongitude]), a);
            qarn::axisRotationMatrix('X', q[qarn::kPiA], b);
            qarn::axisRotationMatrix('Z', q[qarn::kBigPiA], c);
            product(a, b, c, built);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(ecliptic[r][k], built[r][k], 1e-15);

            for (const auto* m : {equatorial, ecliptic}) {
                double mmT[3][3];
                for (int r = 0; r < 3; ++r)
                    for (int k = 0; k < 3; ++k) mmT[r][k] = m[r][0] * m[k][0] + m[r][1] * m[k][1] + m[r][2] * m[k][2];
                EXPECT_LT(largestFromIdentity(mmT), 1e-15);
                const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                                   m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
                EXPECT_NEAR(det, 1.0, 1e-15);
            }
        }
    }
}

TEST(PrecessionMatrices, ThereAndBackAgain) {
    // t0 -> t1 then t1 -> t0.  The quantities of the way back are the expressions at another
    // starting epoch, and the published coefficients, each rounded to 0.0001", agree with one
    // another only to that rounding (zeta's t T coefficient less its t^2 coefficient falls one
    // unit short of z's t^2 coefficient): the product leaves the identity by about 1e-9 t^2, t in
    // millennia.  Measured (largest element, both sets, both matrices): 9.3e-12 for J2000 and
    // one century later, 2.3e-11 for 1900 <-> 2050, 1.6e-10 for 1800 <-> 2200, 7.4e-10 for
    // 1600 <-> 2400, 2.2e-16 for half a day.  IAU 1976's coefficients are consistent to the digit:
    // its round trip is at rounding (2.2e-16).
    struct Case {
        double jd0, jd1, tolerance;
    };
    const Case cases[] = {
        {kJ2000, 2488070.0, 1e-10},  // one century: also the figure the theory is held to
        {2415020.5, 2469807.5, 5e-11},
        {2378496.5, 2524593.5, 3e-10},
        {2305447.5, 2597641.5, 1.3e-9},
        {kJ2000, kJ2000 + 0.5, 1e-15},
    };
    for (EarthModel model : kModels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << modelName(model) << " " << c.jd0 << " <-> " << c.jd1);
            double there[3][3], back[3][3], both[3][3];
            equatorialMatrix(model, c.jd0, c.jd1, there);
            equatorialMatrix(model, c.jd1, c.jd0, back);
            qarn::multiplyMatrix(back, there, both);
            EXPECT_LT(largestFromIdentity(both), c.tolerance) << "equatorial";
            eclipticMatrix(model, c.jd0, c.jd1, there);
            eclipticMatrix(model, c.jd1, c.jd0, back);
            qarn::multiplyMatrix(back, there, both);
            EXPECT_LT(largestFromIdentity(both), c.tolerance) << "ecliptic";
        }
    }
}

TEST(PrecessionMatrices, QuantitiesAgreeWithOneAnother) {
    // Three geometric identities of the theory, each tying quantities whose coefficients were
    // fitted separately, at starting epochs away from J2000 too:
    //  - the ecliptic matrix is the equatorial one between the mean obliquities of the two
    //    epochs: E = R1(eps_A) P R1(-eps_0), eps_0 = eps_A of the interval 0;
    //  - the equatorial matrix from the luni-solar and planetary precession:
    //    P = R3(chi_A) R1(-omega_A) R3(-psi_A) R1(eps_0);
    //  - P_A = sin pi_A sin Pi_A, Q_A = sin pi_A cos Pi_A.
    // The printed coefficients hold them to the truncation of the expressions: measured largest
    // 0.0096 mas over one century from J2000, 0.143 mas for 1600 -> 2400 (IAU; IERS 0.128); over
    // twenty centuries from 1000 they part by 15 mas, so the cases stay within 1600-2400.
    const double pairs[][2] = {
        {kJ2000, 2488070.0}, {2415020.5, 2469807.5}, {2305447.5, 2597641.5},
        {2378496.5, 2524593.5}, {2597641.5, 2305447.5}, {2524593.5, kJ2000},
    };
    for (EarthModel model : kModels) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(::testing::Message() << modelName(model) << " " << pair[0] << " -> " << pair[1]);
            const std::vector<double> q = allQuantities(model, pair[0], pair[1]);
            const double eps0 = allQuantities(model, pair[0], pair[0])[qarn::kEpsilonA];
            double equatorial[3][3], ecliptic[3][3], a[3][3], b[3][3], c[3][3], d[3][3], built[3][3];
            equatorialMatrix(model, pair[0], pair[1], equatorial);
            eclipticMatrix(model, pair[0], pair[1], ecliptic);

            qarn::axisRotationMatrix('X', q[qarn::kEpsilonA], a);
            qarn::axisRotationMatrix('X', -eps0, c);
            product(a, equatorial, c, built);
            EXPECT_LT(rotationAngle(built, ecliptic), 0.2 * kMas) << "ecliptic from equatorial";

            qarn::axisRotationMatrix('Z', q[qarn::kChiA], a);
            qarn::axisRotationMatrix('X', -q[qarn::kOmegaA], b);
            qarn::axisRotationMatrix('Z', -q[qarn::kPsiA], c);
            qarn::axisRotationMatrix('X', eps0, d);
            qarn::multiplyMatrix(c, d, d);
            product(a, b, d, built);
            EXPECT_LT(rotationAngle(built, equatorial), 0.2 * kMas) << "four rotations";

            const double sinPi = std::sin(q[qarn::kPiA]);
            EXPECT_NEAR(q[qarn::kPA], sinPi * std::sin(q[qarn::kBigPiA]), 0.2 * kMas);
            EXPECT_NEAR(q[qarn::kQA], sinPi * std::cos(q[qarn::kBigPiA]), 0.2 * kMas);
        }
    }
}

// ---- Orbital elements ------------------------------------------------------------------------

// The elements of an orbit in a frame turned by the matrix m: its pole and its perihelion
// direction turned, the elements read back from them.
void turnOrbit(const double m[3][3], double i0, double node0, double peri0, double& i, double& node, double& peri) {
    const double pole0[3] = {std::sin(i0) * std::sin(node0), -std::sin(i0) * std::cos(node0), std::cos(i0)};
    const double perihelion0[3] = {
        std::cos(node0) * std::cos(peri0) - std::sin(node0) * std::sin(peri0) * std::cos(i0),
        std::sin(node0) * std::cos(peri0) + std::cos(node0) * std::sin(peri0) * std::cos(i0),
        std::sin(peri0) * std::sin(i0)};
    double pole[3], perihelion[3];
    for (int r = 0; r < 3; ++r) {
        pole[r] = m[r][0] * pole0[0] + m[r][1] * pole0[1] + m[r][2] * pole0[2];
        perihelion[r] = m[r][0] * perihelion0[0] + m[r][1] * perihelion0[1] + m[r][2] * perihelion0[2];
    }
    i = std::atan2(std::hypot(pole[0], pole[1]), pole[2]);
    node = std::atan2(pole[0], -pole[1]);
    // The argument: from the ascending node towards the pole's right-handed side.
    const double nodeLine[3] = {std::cos(node), std::sin(node), 0.0};
    const double across[3] = {pole[1] * nodeLine[2] - pole[2] * nodeLine[1], pole[2] * nodeLine[0] - pole[0] * nodeLine[2],
                              pole[0] * nodeLine[1] - pole[1] * nodeLine[0]};
    peri = std::atan2(perihelion[0] * across[0] + perihelion[1] * across[1] + perihelion[2] * across[2],
                      perihelion[0] * nodeLine[0] + perihelion[1] * nodeLine[1] + perihelion[2] * nodeLine[2]);
}

double angleBetween(double a, double b) { return std::fabs(std::remainder(a - b, kTwoPi)); }

TEST(PrecessOrbit, EqualsTurningThePoleAndThePerihelionByTheEclipticMatrix) {
    // Measured largest differences: node and argument 8.9e-16 rad, inclination 1.4e-13 rad (the
    // acos of the reduction resolves a small inclination, here 0.0009, to 1e-16 / sin i).
    struct Orbit {
        double i, node, peri;
    };
    const Orbit orbits[] = {
        {0.12, 1.3, 4.0},   {0.4, 5.9, 0.2},   {1.5707963, 3.1, 2.2},
        {2.1, 0.05, 6.1},   {3.0, 2.7, 1.0},   {0.0009, 4.2, 3.3},
    };
    const double pairs[][2] = {{kJ2000, 2488070.0}, {2415020.5, 2469807.5}, {2597641.5, 2305447.5}, {2086302.5, 2816787.5}};
    for (EarthModel model : kModels) {
        for (const auto& pair : pairs) {
            double m[3][3];
            eclipticMatrix(model, pair[0], pair[1], m);
            for (const Orbit& o : orbits) {
                SCOPED_TRACE(::testing::Message() << modelName(model) << " " << pair[0] << " -> " << pair[1] << " orbit "
                                                  << o.i << " " << o.node << " " << o.peri);
                double i, node, peri;
                turnOrbit(m, o.i, o.node, o.peri, i, node, peri);
                double ri = o.i, rnode = o.node, rperi = o.peri;
                qarn::precessOrbit(model, pair[0], 0.0, pair[1], 0.0, ri, rnode, rperi);
                EXPECT_NEAR(ri, i, 1e-12);
                EXPECT_LT(angleBetween(rnode, node), 1e-12);
                EXPECT_LT(angleBetween(rperi, peri), 1e-12);
                EXPECT_GT(rnode, 0.0);
                EXPECT_LE(rnode, kTwoPi);
                EXPECT_GT(rperi, 0.0);
                EXPECT_LE(rperi, kTwoPi);
            }
        }
    }
}

TEST(PrecessOrbit, TheSameEpochReducesTheAnglesOnly) {
    struct Case {
        double node0, peri0, node, peri;
    };
    const Case cases[] = {
        {1.0, 2.0, 1.0, 2.0},
        {-1.0, -0.5, kTwoPi - 1.0, kTwoPi - 0.5},
        {7.0, 4 * 3.141592653589793 + 1.0, 7.0 - kTwoPi, 1.0},
        {3.0, 0.0, 3.0, kTwoPi},  // (0, 2pi]: zero comes back as 2pi
        {5.5, kTwoPi, 5.5, kTwoPi},
    };
    for (EarthModel model : kModels) {
        for (const Case& c : cases) {
            for (double i0 : {0.3, 1.2, 2.9}) {
                SCOPED_TRACE(::testing::Message() << modelName(model) << " " << c.node0 << " " << c.peri0 << " i " << i0);
                TimeVector t = {2378496.5, 0.25};
                double i = i0, node = c.node0, peri = c.peri0;
                if (model == EarthModel::IAU) IAUpreOrb(t, t, i, node, peri);
                else IERSpreOrb(t, t, i, node, peri);
                EXPECT_NEAR(i, i0, 1e-15);
                EXPECT_NEAR(node, c.node, 4e-15);
                EXPECT_NEAR(peri, c.peri, 4e-15);
            }
        }
    }
}

TEST(PrecessOrbit, OrbitsThroughTheNodeOfTheNewEcliptic) {
    for (EarthModel model : kModels) {
        for (const auto& pair : {std::pair<double, double>{kJ2000, 2488070.0}, {2305447.5, 2597641.5}, {2524593.5, 2378496.5}}) {
            SCOPED_TRACE(::testing::Message() << modelName(model) << " " << pair.first << " -> " << pair.second);
            std::vector<double> q(6);
            ASSERT_FALSE(qarn::precessionQuantities(model, pair.first, 0.0, pair.second, 0.0, q, 2, 5));
            const double piA = q[0], bigPiA = q[1], pA = q[2];
            // Node on the node of the two ecliptics, more inclined than they are: the inclination
            // drops by pi_A, the node moves by p_A, the argument keeps its value.
            for (double i0 : {0.2, 1.0, 2.5}) {
                double i = i0, node = bigPiA, peri = 1.25;
                qarn::precessOrbit(model, pair.first, 0.0, pair.second, 0.0, i, node, peri);
                EXPECT_NEAR(i, i0 - piA, 1e-15);
                EXPECT_LT(angleBetween(node, bigPiA + pA), 2e-15);
                EXPECT_GT(node, 0.0);
                EXPECT_LE(node, kTwoPi);
                EXPECT_NEAR(peri, 1.25, 1e-15);
            }
        }
    }
    // An orbit lying in the ecliptic of t1 (i0 = pi_A, node Pi_A): the cosine of its new inclination
    // rounds above 1 for some epochs (6% of these, measured), which must give 0, not NaN.
    for (EarthModel model : kModels) {
        for (double jd0 = 2300000.0; jd0 < 2600000.0; jd0 += 7777.7) {
            for (double span = -50000.0; span <= 50000.0; span += 3333.3) {
                std::vector<double> q(6);
                qarn::precessionQuantities(model, jd0, 0.0, jd0 + span, 0.0, q, 2, 5);
                double i = q[0], node = q[1], peri = 1.0;
                qarn::precessOrbit(model, jd0, 0.0, jd0 + span, 0.0, i, node, peri);
                ASSERT_TRUE(std::isfinite(i)) << modelName(model) << " " << jd0 << " + " << span;
                EXPECT_LT(i, 2e-8);  // acos near 1 resolves no better than 1.5e-8
            }
        }
    }
}

}  // namespace
