// Nutation, obliquity, the nutation matrices and the frame conversions: the tables against the
// data set, the theories against ERFA and DE405, the caches, the identities of the matrices and
// bad dates.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/rotation.h"
#include "data_dir.h"
#include "earth/nutation.h"
#include "jpl_test_support.h"
#include "qarn.h"

namespace {

const double kArcsec = 4.84813681109536e-6;
const double kMas = kArcsec / 1000.0;
const double kUas = kArcsec / 1e6;

typedef double Matrix[3][3];

// The angle of the rotation A B^T (radians).
double rotationAngle(const Matrix A, const Matrix B) {
    double trace = 0, v[3];
    Matrix D;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            D[r][c] = 0;
            for (int k = 0; k < 3; ++k) D[r][c] += A[r][k] * B[c][k];
        }
    for (int k = 0; k < 3; ++k) trace += D[k][k];
    v[0] = D[1][2] - D[2][1], v[1] = D[2][0] - D[0][2], v[2] = D[0][1] - D[1][0];
    return std::atan2(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), trace - 1.0);
}

// Largest |A B^T - I| element.
double orthonormality(const Matrix A) {
    double worst = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double d = -(r == c);
            for (int k = 0; k < 3; ++k) d += A[r][k] * A[c][k];
            worst = std::fmax(worst, std::fabs(d));
        }
    return worst;
}

// ---- Tables ------------------------------------------------------------------------------

TEST(NutationTables, EveryRowOfTheDataSet) {
    REQUIRE_DATA_FOLDER();
    const auto iau = readDataRows(dataFile("nutation/iau1980_nutation.txt"));
    const auto ls = readDataRows(dataFile("nutation/iers1996_lunisolar.txt"));
    const auto pl = readDataRows(dataFile("nutation/iers1996_planetary.txt"));
    const auto fcn = readDataRows(dataFile("nutation/iers1996_fcn.txt"));
    ASSERT_EQ(iau.size(), 106u);
    ASSERT_EQ(ls.size(), 263u);
    ASSERT_EQ(pl.size(), 112u);
    ASSERT_EQ(fcn.size(), 7u);
    for (int n = 0; n < 106; ++n) {
        const auto& m = qarn::iau1980Multipliers[n].multiplier;
        const auto& k = qarn::iau1980Coefficients[n];
        const double row[9] = {double(m[0]), double(m[1]), double(m[2]), double(m[3]), double(m[4]),
                               double(k.A), double(k.A1), double(k.B), double(k.B1)};
        for (int c = 0; c < 9; ++c) EXPECT_EQ(row[c], iau[n][c]) << "IAU 1980 row " << n + 1;
    }
    for (int n = 0; n < 263; ++n) {
        const auto& t = qarn::iers1996Lunisolar[n];
        const double row[11] = {double(t.multiplier[0]), double(t.multiplier[1]), double(t.multiplier[2]),
                                double(t.multiplier[3]), double(t.multiplier[4]), double(t.S), double(t.Sdot),
                                double(t.C), double(t.Cdot), double(t.Cpsi), double(t.Seps)};
        for (int c = 0; c < 11; ++c) EXPECT_EQ(row[c], ls[n][c]) << "luni-solar row " << n + 1;
    }
    for (int n = 0; n < 112; ++n) {
        const auto& t = qarn::iers1996Planetary[n];
        for (int c = 0; c < 10; ++c) EXPECT_EQ(double(t.multiplier[c]), pl[n][c]) << "planetary row " << n + 1;
        const double k[4] = {double(t.psiSine), double(t.psiCosine), double(t.epsilonSine), double(t.epsilonCosine)};
        for (int c = 0; c < 4; ++c) EXPECT_EQ(k[c], pl[n][10 + c]) << "planetary row " << n + 1;
    }
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(qarn::iers1996FreeCore[n].jd, fcn[n][0]);
        EXPECT_EQ(qarn::iers1996FreeCore[n].X, fcn[n][1]);
        EXPECT_EQ(qarn::iers1996FreeCore[n].Y, fcn[n][2]);
    }
}

TEST(NutationTables, CountsAndIdentifyingRows) {
    // The published first, ninth and last rows of the IAU 1980 table.
    struct IauRow {
        int n, m[5], A, A1, B, B1;
    };
    const IauRow iau[] = {{0, {0, 0, 0, 0, 1}, -171996, -1742, 92025, 89},
                          {1, {0, 0, 0, 0, 2}, 2062, 2, -895, 5},
                          {2, {-2, 0, 2, 0, 1}, 46, 0, -24, 0},
                          {8, {0, 0, 2, -2, 2}, -13187, -16, 5736, -31},
                          {105, {0, 1, 0, 1, 0}, 1, 0, 0, 0}};
    for (const IauRow& r : iau) {
        for (int k = 0; k < 5; ++k) EXPECT_EQ(qarn::iau1980Multipliers[r.n].multiplier[k], r.m[k]) << r.n;
        const auto& c = qarn::iau1980Coefficients[r.n];
        EXPECT_TRUE(c.A == r.A && c.A1 == r.A1 && c.B == r.B && c.B1 == r.B1) << r.n;
    }
    // IERS (1996): the first three and the last luni-solar rows, Omega's multiplier 3 in four.
    const int ls[4][12] = {{0, 0, 0, 0, 0, 1, -17206262, -17419, 9205348, 886, 3608, 1543},
                           {1, 0, 0, 2, -2, 2, -1317015, -156, 573059, -306, -1398, -463},
                           {2, 0, 0, 2, 0, 2, -227718, -23, 97864, -48, 288, 145},
                           {262, -1, 0, 1, 0, 3, 0, 0, 0, 0, -6, 0}};
    for (const auto& r : ls) {
        const auto& t = qarn::iers1996Lunisolar[r[0]];
        const int got[11] = {t.multiplier[0], t.multiplier[1], t.multiplier[2], t.multiplier[3], t.multiplier[4],
                             t.S, t.Sdot, t.C, t.Cdot, t.Cpsi, t.Seps};
        for (int k = 0; k < 11; ++k) EXPECT_EQ(got[k], r[1 + k]) << "luni-solar " << r[0];
    }
    int omegaThree = 0;
    for (const auto& t : qarn::iers1996Lunisolar) omegaThree += t.multiplier[4] == 3;
    EXPECT_EQ(omegaThree, 4);
    const int pl[4][15] = {{0, 0, 2, 0, -2, 0, 0, 2, 0, -2, 1, 28, 0, 0, -15},
                           {1, 18, -16, 0, 0, 0, 0, 0, 0, -1, 0, 23, 10, 0, 0},
                           {2, -8, 12, 0, 0, 0, 0, -1, 1, 0, 1, 120, 60, 32, -64},
                           {111, -18, 16, 0, 0, 0, 0, 0, 2, 1, 2, 13, -6, -3, -5}};
    for (const auto& r : pl) {
        const auto& t = qarn::iers1996Planetary[r[0]];
        for (int k = 0; k < 10; ++k) EXPECT_EQ(t.multiplier[k], r[1 + k]) << "planetary " << r[0];
        EXPECT_TRUE(t.psiSine == r[11] && t.psiCosine == r[12] && t.epsilonSine == r[13] && t.epsilonCosine == r[14]);
    }
}

TEST(NutationTables, FreeCoreAmplitudesAtTheEdgesAndHalfway) {
    struct Case {
        double jd, X, Y;
    };
    const Case cases[] = {
        {2400000.5, 0.232, -0.215}, {2443874.5, 0.232, -0.215},   {(2443874.5 + 2445700.5) / 2, 0.161, -0.23},
        {2447161.5, 0.101, -0.173}, {2449353.5, -0.004, -0.076}, {2460000.5, -0.004, -0.076},
    };
    for (const Case& c : cases) {
        double X, Y;
        qarn::freeCoreAmplitudes(c.jd, &X, &Y);
        EXPECT_NEAR(X, c.X, 1e-15) << c.jd;
        EXPECT_NEAR(Y, c.Y, 1e-15) << c.jd;
    }
    double X, Y;
    qarn::freeCoreAmplitudes(std::numeric_limits<double>::quiet_NaN(), &X, &Y);
    EXPECT_TRUE(std::isnan(X) && std::isnan(Y));
}

// ---- Nutation ----------------------------------------------------------------------------

TEST(Nutation, IauAgainstErfaNut80) {
    // eraNut80 sums the same 106 terms with the IAU 1980 fundamental arguments; this library
    // takes the arguments of Simon et al. (1994).  Measured over 1900-2100 every 3.7 days:
    // 39.9 uas in dpsi and 17.1 uas in deps at most.
    double worstPsi = 0, worstEps = 0;
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 3.7) {
        TimeVector t = {jd, 0.0};
        double n[4], dpsi, deps;
        IAUnutation(t, n);
        eraNut80(jd, 0.0, &dpsi, &deps);
        worstPsi = std::fmax(worstPsi, std::fabs(n[0] - dpsi));
        worstEps = std::fmax(worstEps, std::fabs(n[1] - deps));
    }
    std::printf("IAUnutation against eraNut80, 1900-2100: dpsi %.1f uas, deps %.1f uas\n", worstPsi / kUas,
                worstEps / kUas);
    EXPECT_LT(worstPsi, 45 * kUas);
    EXPECT_LT(worstEps, 20 * kUas);
}

TEST(Nutation, IersAgainstErfaNut00a) {
    // IAU 2000A is a later model than the IERS (1996) series, and it leaves the corrections to
    // the precession and the obliquity rate (-0.2957"/cy, -0.0227"/cy) to its precession model.
    // With those taken out the two nutations differ at the milliarcsecond level, partly a
    // constant (the two models place the celestial pole differently by 1-2 mas).  Measured over
    // 1900-2100 every 3.7 days: 295.8 mas and 24.6 mas as returned, 2.53 mas in dpsi and
    // 2.10 mas in deps without the corrections.
    double worstPsi = 0, worstEps = 0, rawPsi = 0, rawEps = 0;
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 3.7) {
        TimeVector t = {jd, 0.0};
        double n[4], dpsi, deps;
        IERSnutation(t, n);
        eraNut00a(jd, 0.0, &dpsi, &deps);
        const double T = (jd - 2451545.0) / 36525.0;
        rawPsi = std::fmax(rawPsi, std::fabs(n[0] - dpsi));
        rawEps = std::fmax(rawEps, std::fabs(n[1] - deps));
        worstPsi = std::fmax(worstPsi, std::fabs(n[0] + 0.2957 * T * kArcsec - dpsi));
        worstEps = std::fmax(worstEps, std::fabs(n[1] + 0.0227 * T * kArcsec - deps));
    }
    std::printf("IERSnutation against eraNut00a, 1900-2100: dpsi %.2f mas, deps %.2f mas as returned; "
                "%.2f mas and %.2f mas without the precession corrections\n",
                rawPsi / kMas, rawEps / kMas, worstPsi / kMas, worstEps / kMas);
    EXPECT_LT(worstPsi, 3.0 * kMas);
    EXPECT_LT(worstEps, 2.5 * kMas);
    EXPECT_LT(rawPsi, 300.0 * kMas);
    EXPECT_LT(rawEps, 26.0 * kMas);
}

TEST(Nutation, RatesAgainstDifferenceQuotients) {
    // Five-point differences over +-0.02 day.  The IAU rates are those of the whole series.  The
    // IERS rates are those of the luni-solar series alone: the known rates of the precession
    // corrections (-0.2957"/cy, -0.0227"/cy) are added to them here, and what stays out, the
    // planetary terms (some tens of microarcseconds at periods of days to weeks) and the
    // free-core nutation, is measured: at most 1.2e-10 rad/day, against rates of 1e-7 rad/day.
    // The IAU rates agree to 1e-15 rad/day, the precision of the quotient.
    const double h = 0.02;
    double worstIau = 0, worstIers = 0;
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 997.3) {
        for (int variant = 0; variant < 2; ++variant) {
            auto nutation = variant == 0 ? IAUnutation : IERSnutation;
            double at[4], p[4][4];
            const double steps[4] = {-2 * h, -h, h, 2 * h};
            for (int n = 0; n < 4; ++n) {
                TimeVector t = {jd, steps[n]};
                nutation(t, p[n]);
            }
            TimeVector t = {jd, 0.0};
            nutation(t, at);
            const double corrections[2] = {-0.2957 * kArcsec / 36525.0, -0.0227 * kArcsec / 36525.0};
            for (int k = 0; k < 2; ++k) {
                const double numeric = (p[0][k] - 8 * p[1][k] + 8 * p[2][k] - p[3][k]) / (12 * h);
                const double rate = variant == 0 ? at[2 + k] : at[2 + k] + corrections[k];
                double& worst = variant == 0 ? worstIau : worstIers;
                worst = std::fmax(worst, std::fabs(rate - numeric));
            }
        }
    }
    std::printf("nutation rates against difference quotients: IAU %.1e rad/day, IERS %.1e rad/day\n", worstIau,
                worstIers);
    EXPECT_LT(worstIau, 1e-14);
    EXPECT_LT(worstIers, 1.5e-10);
}

// DE405's nutation angles (JPLeph target 14) are the IAU 1980 series fitted into the file as
// Chebyshev polynomials, with the IAU 1980 fundamental arguments.  Measured over the file's span
// every 1.3 days: 43.8 uas in dpsi, 18.5 uas in deps (as against eraNut80: the difference of the
// arguments), the rates within 2.3e-10 rad/day.
TEST(Nutation, IauAgainstDe405) {
    REQUIRE_DATA_FOLDER();
    jpl_test::TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder)) << "cannot copy the DE405 pair";
    ASSERT_FALSE(JPLopen((folder / "UNIX.405").c_str())) << qarn_error;
    double worst[4] = {0, 0, 0, 0};
    for (double jd = 2444208.5; jd <= 2459216.5; jd += 1.3) {
        TimeVector t = {jd, 0.0};
        double n[4], j[6];
        IAUnutation(t, n);
        ASSERT_FALSE(JPLeph(t, 14, 0, j)) << qarn_error;
        for (int k = 0; k < 4; ++k) worst[k] = std::fmax(worst[k], std::fabs(n[k] - j[k]));
    }
    std::printf("IAUnutation against DE405, 1979-2021: dpsi %.1f uas, deps %.1f uas, rates %.2e %.2e rad/day\n",
                worst[0] / kUas, worst[1] / kUas, worst[2], worst[3]);
    EXPECT_LT(worst[0], 50 * kUas);
    EXPECT_LT(worst[1], 25 * kUas);
    EXPECT_LT(worst[2], 3e-10);
    EXPECT_LT(worst[3], 1e-10);
}

TEST(Nutation, CachesAreKeyedOnTheSumAndKeptApart) {
    TimeVector a = {2451545.0, 0.25}, b = {2451545.25, 0.0}, c = {2451000.5, 0.0};
    double first[4], second[4], other[4], iers[4], again[4];
    IAUnutation(a, first);
    IAUnutation(b, second);  // the same sum: from the cache
    for (int k = 0; k < 4; ++k) EXPECT_EQ(first[k], second[k]);
    // Alternating variants at one date: each its own values.
    IERSnutation(a, iers);
    IAUnutation(a, again);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(again[k], first[k]);
    EXPECT_NE(iers[0], first[0]);
    // Another date between computes afresh and coming back gives the same bits.
    IAUnutation(c, other);
    IAUnutation(a, again);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(again[k], first[k]);
}

TEST(Nutation, AtJ2000TheIauSeriesIsItsConstantPart) {
    // At T = 0 only the constant coefficients count: sum of A sin(arg) and B cos(arg) with the
    // arguments' constants.
    TimeVector t = {2451545.0, 0.0};
    double n[4];
    IAUnutation(t, n);
    const double c[5] = {485868.249036, 1287104.79305, 335779.526232, 1072260.70369, 450160.398036};
    double dpsi = 0, deps = 0;
    for (int k = 105; k >= 0; --k) {
        double arg = 0;
        for (int i = 0; i < 5; ++i) arg += qarn::iau1980Multipliers[k].multiplier[i] * std::fmod(c[i], 1296000.0) * kArcsec;
        dpsi += qarn::iau1980Coefficients[k].A * std::sin(arg);
        deps += qarn::iau1980Coefficients[k].B * std::cos(arg);
    }
    EXPECT_NEAR(n[0], dpsi * 1e-4 * kArcsec, 1e-17);
    EXPECT_NEAR(n[1], deps * 1e-4 * kArcsec, 1e-17);
}

// ---- Obliquity -----------------------------------------------------------------------------

TEST(Obliquity, MeanObliquityValuesAndErfa) {
    TimeVector j2000 = {2451545.0, 0.0}, tenth = {2488070.0, 0.0};
    EXPECT_EQ(IAUmeanEps(j2000), 0.4090926296894037);
    EXPECT_EQ(IERSmeanEps(j2000), 0.4090926296894037);
    EXPECT_NEAR(IERSmeanEps(tenth) / kArcsec, 84334.60429136, 1e-8);
    EXPECT_NEAR(IAUmeanEps(tenth) / kArcsec, 84334.60457636, 1e-8);
    EXPECT_NEAR((IAUmeanEps(tenth) - IERSmeanEps(tenth)) / kArcsec, (468.09555 - 468.0927) * 0.1, 1e-9);

    // eraObl80 is Lieske's IAU 1976 obliquity, 84381.448" at J2000 with 46.8150"/cy; this one
    // is Williams' (1994), 84381.412" with 46.80927"/cy.  Measured 1900-2100: the difference
    // runs from 0.0297" to 0.0415".
    double low = 1e9, high = -1e9;
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 365.25) {
        TimeVector t = {jd, 0.0};
        const double d = (eraObl80(jd, 0.0) - IAUmeanEps(t)) / kArcsec;
        low = std::fmin(low, d), high = std::fmax(high, d);
    }
    std::printf("eraObl80 - IAUmeanEps, 1900-2100: %.4f\" .. %.4f\"\n", low, high);
    EXPECT_GT(low, 0.0290);
    EXPECT_LT(high, 0.0430);
}

TEST(Obliquity, TrueObliquityAndTheReport) {
    for (double jd : {2415020.5, 2451545.0, 2460000.5}) {
        TimeVector t = {jd, 0.0};
        for (int variant = 0; variant < 2; ++variant) {
            double n[4], q[8];
            (variant ? IERSnutation : IAUnutation)(t, n);
            (variant ? IERSobliquity : IAUobliquity)(t, q);
            const double mean = (variant ? IERSmeanEps : IAUmeanEps)(t);
            EXPECT_EQ((variant ? IERStrueEps : IAUtrueEps)(t), mean + n[1]);
            EXPECT_EQ(q[0], mean);
            EXPECT_EQ(q[1], q[0] + q[5]);
            EXPECT_EQ(q[3], q[2] + q[7]);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(q[4 + k], n[k]);
            // The mean obliquity's rate: -46.8"/cy, as a difference quotient over 10 days.
            TimeVector before = {jd - 5.0, 0.0}, after = {jd + 5.0, 0.0};
            const double numeric = ((variant ? IERSmeanEps : IAUmeanEps)(after) -
                                    (variant ? IERSmeanEps : IAUmeanEps)(before)) / 10.0;
            EXPECT_NEAR(q[2], numeric, 1e-17);
        }
    }
}

// ---- Matrices and frames -------------------------------------------------------------------

TEST(NutationMatrices, AreTheRotationsTheyStandFor) {
    // N = R1(-(eps + deps)) R3(-dpsi) R1(eps) and E = R1(-deps) R3(-dpsi), built here from the
    // elementary rotations; orthonormal to rounding.
    for (double jd : {2415020.5, 2451545.0, 2488069.5}) {
        TimeVector t = {jd, 0.0};
        for (int variant = 0; variant < 2; ++variant) {
            double n[4], N[3][3], E[3][3], a[3][3], b[3][3], c[3][3], built[3][3];
            (variant ? IERSnutation : IAUnutation)(t, n);
            (variant ? IERSequaNut : IAUequaNut)(t, N);
            (variant ? IERSecliNut : IAUecliNut)(t, E);
            const double eps = (variant ? IERSmeanEps : IAUmeanEps)(t);
            qarn::axisRotationMatrix('X', -(eps + n[1]), a);
            qarn::axisRotationMatrix('Z', -n[0], b);
            qarn::axisRotationMatrix('X', eps, c);
            qarn::multiplyMatrix(a, b, built);
            qarn::multiplyMatrix(built, c, built);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(N[r][k], built[r][k], 5e-16) << jd << " N" << r << k;
            qarn::axisRotationMatrix('X', -n[1], a);
            qarn::multiplyMatrix(a, b, built);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(E[r][k], built[r][k], 5e-16) << jd << " E" << r << k;
            EXPECT_LT(orthonormality(N), 4e-16);
            EXPECT_LT(orthonormality(E), 4e-16);
        }
    }
}

// The matrix of FK5toTrueEx*, read off by turning the unit vectors.
void conversionMatrix(void (*convert)(TimeVector&, double*, double*), TimeVector& t, Matrix M) {
    for (int c = 0; c < 3; ++c) {
        double in[6] = {0, 0, 0, 0, 0, 0}, out[6];
        in[c] = 1.0;
        convert(t, in, out);
        for (int r = 0; r < 3; ++r) M[r][c] = out[r];
    }
}

TEST(FrameConversions, Fk5ToTrueAgainstErfa) {
    // eraPnm80: the IAU 1976 precession (Lieske, 5029.0966"/cy) times the IAU 1980 nutation.
    // FK5toTrueExIAU takes the same nutation but the precession quantities of Simon et al.
    // (1994), 5028.8200"/cy: the two part by 0.28" per century.  eraPnm06a, the IAU 2006
    // precession and IAU 2000A nutation from the GCRS (the frame bias, 21 mas at J2000,
    // included), is the modern reference.  FK5toTrueExIERS adds to Simon's precession the IERS
    // (1996) nutation's own correction of the precession rate (-0.2957"/cy), which Simon's
    // value already holds, so it lies as far from the modern reference as the IAU 1976/1980
    // pair does.  Measured 1900-2100 every 30.7 days: IAU against eraPnm80 277.4 mas, against
    // eraPnm06a 53.5 mas; IERS against eraPnm80 582.7 mas, against eraPnm06a 272.5 mas.
    double iau80 = 0, iers80 = 0, iau06 = 0, iers06 = 0;
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 30.7) {
        TimeVector t = {jd, 0.0};
        Matrix iau, iers, pnm80, pnm06;
        conversionMatrix(FK5toTrueExIAU, t, iau);
        conversionMatrix(FK5toTrueExIERS, t, iers);
        eraPnm80(jd, 0.0, pnm80);
        eraPnm06a(jd, 0.0, pnm06);
        iau80 = std::fmax(iau80, rotationAngle(iau, pnm80));
        iers80 = std::fmax(iers80, rotationAngle(iers, pnm80));
        iau06 = std::fmax(iau06, rotationAngle(iau, pnm06));
        iers06 = std::fmax(iers06, rotationAngle(iers, pnm06));
    }
    std::printf("FK5toTrueExIAU against eraPnm80 %.1f mas, eraPnm06a %.1f mas; FK5toTrueExIERS %.1f mas, %.1f mas "
                "(1900-2100)\n",
                iau80 / kMas, iau06 / kMas, iers80 / kMas, iers06 / kMas);
    EXPECT_LT(iau80, 285 * kMas);
    EXPECT_LT(iau06, 56 * kMas);
    EXPECT_LT(iers80, 590 * kMas);
    EXPECT_LT(iers06, 280 * kMas);
}

TEST(FrameConversions, Fk5ToTrueIsOneRotationOfPositionAndVelocity) {
    const double state[6] = {0.3, -0.9, 0.4, 0.01, 0.002, -0.003};
    for (auto convert : {FK5toTrueExIAU, FK5toTrueExIERS}) {
        // At J2000 the precession is the identity and the conversion is the nutation matrix.
        TimeVector j2000 = {2451545.0, 0.0};
        Matrix M, N;
        conversionMatrix(convert, j2000, M);
        (convert == FK5toTrueExIAU ? IAUequaNut : IERSequaNut)(j2000, N);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(M[r][c], N[r][c], 1e-16);

        // Velocity turned by the same matrix as position; in place as in a separate array.
        TimeVector t = {2460000.5, 0.125};
        double out[6], inPlace[6], swapped[6];
        double in[6];
        for (int k = 0; k < 6; ++k) in[k] = inPlace[k] = state[k];
        const double moved[6] = {state[3], state[4], state[5], state[0], state[1], state[2]};
        for (int k = 0; k < 6; ++k) swapped[k] = moved[k];
        convert(t, in, out);
        convert(t, inPlace, inPlace);
        convert(t, swapped, swapped);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(inPlace[k], out[k]) << k;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(swapped[k], out[3 + k]);
            EXPECT_EQ(swapped[3 + k], out[k]);
        }
        const double rest[6] = {1, 2, 3, 0, 0, 0};
        double restOut[6];
        convert(t, const_cast<double*>(rest), restOut);
        EXPECT_TRUE(restOut[3] == 0 && restOut[4] == 0 && restOut[5] == 0);
    }
}

TEST(FrameConversions, EquatorToEclipticOfJ2000) {
    double pole[6] = {0, 0, 1, 0, 0, 1}, out[6];
    EquaToEcli2000Ex(pole, out);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.39777699580107956);
    EXPECT_EQ(out[2], 0.9174821314943784);
    EXPECT_EQ(out[4], 0.39777699580107956);
    double state[6] = {0.3, -0.9, 0.4, 0.01, 0.002, -0.003}, separate[6];
    EquaToEcli2000Ex(state, separate);
    EXPECT_EQ(separate[0], 0.3);
    EXPECT_EQ(separate[3], 0.01);
    EquaToEcli2000Ex(state, state);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(state[k], separate[k]);
    // The same rotation as R1(84381.412").
    double R[3][3];
    qarn::axisRotationMatrix('X', 84381.412 * kArcsec, R);
    const double v[6] = {0.3, -0.9, 0.4, 0.01, 0.002, -0.003};
    double turned[6];
    qarn::applyMatrixToState(R, v, turned);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(separate[k], turned[k], 3e-16);
}

// ---- Bad dates -----------------------------------------------------------------------------

TEST(BadInput, EarthOrientationOfNonFiniteAndHugeDates) {
    // Every export returns promptly and writes only its output; a date that is not finite gives
    // results that are not finite (NaN; the obliquity polynomial may give an infinity).
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    for (double value : bad) {
        for (int element = 0; element < 2; ++element) {
            TimeVector t = {2451545.0, 0.0};
            t[element] = value;
            double guarded[12];
            for (double& g : guarded) g = 777.0;
            double* out = guarded + 1;
            IAUnutation(t, out);
            EXPECT_EQ(guarded[5], 777.0);
            if (!std::isfinite(value)) {
                EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1])) << value;
            }
            IERSnutation(t, out);
            EXPECT_EQ(guarded[5], 777.0);
            if (!std::isfinite(value)) {
                EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1])) << value;
            }
            for (double& g : guarded) g = 777.0;
            IAUobliquity(t, out);
            IERSobliquity(t, out);
            EXPECT_TRUE(guarded[0] == 777.0 && guarded[9] == 777.0);
            if (!std::isfinite(value)) {
                EXPECT_FALSE(std::isfinite(IAUmeanEps(t)) || std::isfinite(IERStrueEps(t)));
            }
            double m[5][3];
            for (auto& row : m) row[0] = row[1] = row[2] = 777.0;
            IAUequaNut(t, m + 1);
            IERSecliNut(t, m + 1);
            EXPECT_TRUE(m[0][2] == 777.0 && m[4][0] == 777.0);
            double state[8] = {777, 1, 2, 3, 4, 5, 6, 777};
            FK5toTrueExIAU(t, state + 1, state + 1);
            FK5toTrueExIERS(t, state + 1, state + 1);
            EXPECT_TRUE(state[0] == 777.0 && state[7] == 777.0);
            if (!std::isfinite(value)) {
                EXPECT_TRUE(std::isnan(state[1]));
            }
        }
    }
}

}  // namespace
