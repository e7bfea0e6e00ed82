// The IAU 2006 precession, frame bias and bias-precession-nutation matrix, the ecliptic of date,
// the celestial-pole offsets, and the Earth's rotation (ERA, GMST and GAST 2006, GMST 1982, the
// 1994 equation of the equinoxes): against ERFA, against difference quotients, and bad dates.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/rotation.h"
#include "earth/iau2006.h"
#include "earth/nutation.h"
#include "earth/sidereal.h"

namespace {

const double kArcsec = 4.84813681109536e-6;
const double kUas = kArcsec / 1e6;
const double kTwoPi = 6.283185307179586;
const double kJ2000 = 2451545.0;

typedef double Matrix[3][3];

// Julian date of a year (Julian years from J2000).
double jdOfYear(double year) { return kJ2000 + (year - 2000.0) * 365.25; }

// The dates of a span of years, a step of days apart, with a part after the whole date that
// changes from date to date so that both parts of the two-part dates are exercised.
template <typename Body>
void overYears(double first, double last, double step, Body body) {
    int n = 0;
    for (double jd = jdOfYear(first); jd <= jdOfYear(last); jd += step, ++n) body(jd, (n % 7) * 0.125);
}

// The angle of the rotation a b^T (radians), from its antisymmetric part: small angles keep
// their digits.
double rotationAngle(const Matrix a, const Matrix b) {
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) r[i][k] = a[i][0] * b[k][0] + a[i][1] * b[k][1] + a[i][2] * b[k][2];
    const double x = r[2][1] - r[1][2], y = r[0][2] - r[2][0], z = r[1][0] - r[0][1];
    return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// The difference of two angles brought to -pi .. pi.
double angleDifference(double a, double b) { return std::remainder(a - b, kTwoPi); }

// ---- Precession angles and obliquity ------------------------------------------------------

TEST(Iau2006Precession, AnglesAndObliquityAgainstErfa) {
    // eraPfw06 and eraObl06 evaluate the same polynomials: agreement to rounding, within 1 uas
    // (0.01 uas expected) over 1600-2400.
    double worst[4] = {0, 0, 0, 0}, worstObliquity = 0;
    overYears(1600, 2400, 29.3, [&](double t0, double t1) {
        double a[8], e[4];
        qarn::fukushimaWilliamsAngles(t0, t1, a);
        eraPfw06(t0, t1, &e[0], &e[1], &e[2], &e[3]);
        for (int k = 0; k < 4; ++k) worst[k] = std::fmax(worst[k], std::fabs(a[k] - e[k]));
        const double obliquity = qarn::iau2006MeanObliquity(t0, t1);
        EXPECT_EQ(obliquity, a[3]);
        worstObliquity = std::fmax(worstObliquity, std::fabs(obliquity - eraObl06(t0, t1)));
    });
    std::printf("Fukushima-Williams angles against eraPfw06, 1600-2400: gamma %.5f, phi %.5f, psi %.5f, "
                "eps %.5f uas; eraObl06 %.5f uas\n",
                worst[0] / kUas, worst[1] / kUas, worst[2] / kUas, worst[3] / kUas, worstObliquity / kUas);
    for (double w : worst) EXPECT_LT(w, 1 * kUas);
    EXPECT_LT(worstObliquity, 1 * kUas);
}

TEST(Iau2006Precession, RatesAgainstDifferenceQuotients) {
    // Polynomials of degree 5: a central difference over +-1 day is exact but for rounding
    // (angles near 0.4 rad carry 5e-17 rad), so the rates must agree to 1e-16 rad/day.
    double worst = 0;
    for (double year : {1600.0, 1850.0, 2000.0, 2024.5, 2200.0, 2400.0}) {
        const double jd = jdOfYear(year);
        double a[8], before[8], after[8];
        qarn::fukushimaWilliamsAngles(jd, 0.0, a);
        qarn::fukushimaWilliamsAngles(jd, -1.0, before);
        qarn::fukushimaWilliamsAngles(jd, 1.0, after);
        for (int k = 0; k < 4; ++k) worst = std::fmax(worst, std::fabs(a[4 + k] - (after[k] - before[k]) / 2.0));
    }
    std::printf("Fukushima-Williams rates against difference quotients: %.1e rad/day\n", worst);
    EXPECT_LT(worst, 1e-16);
}

// ---- Matrices ----------------------------------------------------------------------------

TEST(Iau2006Matrix, FrameBiasAgainstErfa) {
    // eraBp00 builds the bias from eraBi00's dpsi_bias, deps_bias, dalpha0, as here: rounding
    // only.  eraBp06 takes it from the Fukushima-Williams angles at J2000, which carry the same
    // offsets rounded differently: 0.2 uas apart.
    Matrix b, rb00, rb06, rp, rbp;
    qarn::frameBiasMatrix(b);
    eraBp00(kJ2000, 0.0, rb00, rp, rbp);
    eraBp06(kJ2000, 0.0, rb06, rp, rbp);
    const double to00 = rotationAngle(b, rb00), to06 = rotationAngle(b, rb06);
    std::printf("frame bias against eraBp00 %.5f uas, against eraBp06 %.5f uas; the bias itself %.3f mas\n",
                to00 / kUas, to06 / kUas, rotationAngle(b, rp) / (kArcsec / 1000));
    EXPECT_LT(to00, 0.01 * kUas);
    EXPECT_LT(to06, 1 * kUas);
}

TEST(Iau2006Matrix, NpbAndEclipticOfDateAgainstErfa) {
    // eraPnm06a: the same Fukushima-Williams matrix with eraNut06a; the ecliptic of date
    // against eraEcm06 (mean) and R1(eps_A + deps) eraPnm06a (true).  Within 1 uas over
    // 1600-2400; the nutation's own agreement with ERFA sets most of what is left.
    double worstNpb = 0, worstMean = 0, worstTrue = 0;
    overYears(1600, 2400, 29.3, [&](double t0, double t1) {
        Matrix m, e;
        qarn::iau2006NpbMatrix(t0, t1, 0.0, 0.0, m);
        eraPnm06a(t0, t1, e);
        worstNpb = std::fmax(worstNpb, rotationAngle(m, e));

        qarn::icrsToEclipticOfDateMatrix(t0, t1, false, m);
        Matrix ecm;
        eraEcm06(t0, t1, ecm);
        worstMean = std::fmax(worstMean, rotationAngle(m, ecm));

        double dpsi, deps;
        eraNut06a(t0, t1, &dpsi, &deps);
        eraRx(eraObl06(t0, t1) + deps, e);
        qarn::icrsToEclipticOfDateMatrix(t0, t1, true, m);
        worstTrue = std::fmax(worstTrue, rotationAngle(m, e));
    });
    std::printf("NPB against eraPnm06a, 1600-2400: %.5f uas; ecliptic of date against eraEcm06 %.5f uas, "
                "true ecliptic and equinox %.5f uas\n",
                worstNpb / kUas, worstMean / kUas, worstTrue / kUas);
    EXPECT_LT(worstNpb, 1 * kUas);
    EXPECT_LT(worstMean, 1 * kUas);
    EXPECT_LT(worstTrue, 1 * kUas);
}

TEST(Iau2006Matrix, OffsetsAddToTheModelNutation) {
    // eraPn06 given eraNut06a's dpsi, deps plus the offsets: the offsets must enter as additions
    // to psi_bar + dpsi and to eps_A + deps, within 1 uas.
    const double offsets[][2] = {{0.0003, -0.0002}, {-0.05, 0.02}, {1.0, 0.0}, {0.0, -1.0}};  // arcseconds
    double worst = 0;
    for (double year : {1600.0, 1900.0, 2000.0, 2025.3, 2400.0}) {
        const double jd = jdOfYear(year);
        for (const auto& o : offsets) {
            Matrix m, e, rb, rp, rbp, rn;
            qarn::iau2006NpbMatrix(jd, 0.0, o[0] * kArcsec, o[1] * kArcsec, m);
            double dpsi, deps, epsa;
            eraNut06a(jd, 0.0, &dpsi, &deps);
            eraPn06(jd, 0.0, dpsi + o[0] * kArcsec, deps + o[1] * kArcsec, &epsa, rb, rp, rbp, rn, e);
            worst = std::fmax(worst, rotationAngle(m, e));
        }
    }
    std::printf("NPB with offsets against eraPn06: %.5f uas\n", worst / kUas);
    EXPECT_LT(worst, 1 * kUas);
}

// ---- Pole offsets ------------------------------------------------------------------------

TEST(Iau2006PoleOffsets, MoveTheMatrixPoleByDxDy) {
    // The offsets dX, dY the IERS publishes move the CIP in the GCRS; the dpsi, deps returned
    // must move the pole of the equinox-based matrix (its third row) by the same amount.  The
    // shift is compared directly (what is left is second order, the partials taken at the
    // mean angles: 0.10 uas for offsets of 1 mas, within 0.15 uas), and the pole itself with ERFA's model pole (eraBpn2xy of
    // eraPnm06a, the pole that eraC2ixys would place) plus dX, dY, within 1 uas.  The offsets
    // run to 1 mas, beyond any published value.
    const double offsets[][2] = {{0.3, -0.2}, {-1.0, 0.0}, {0.0, 1.0}, {-0.7, -0.6}};  // milliarcseconds
    double worstShift = 0, worstPole = 0;
    for (double year : {1600.0, 1750.0, 1900.0, 2000.0, 2025.3, 2100.0, 2250.0, 2400.0}) {
        const double jd = jdOfYear(year);
        Matrix model, e;
        qarn::iau2006NpbMatrix(jd, 0.0, 0.0, 0.0, model);
        eraPnm06a(jd, 0.0, e);
        double X, Y;
        eraBpn2xy(e, &X, &Y);
        for (const auto& o : offsets) {
            const double dX = o[0] * kArcsec / 1000, dY = o[1] * kArcsec / 1000;
            double dpsi, deps;
            qarn::poleOffsetsToNutation(jd, 0.0, dX, dY, &dpsi, &deps);
            Matrix m;
            qarn::iau2006NpbMatrix(jd, 0.0, dpsi, deps, m);
            worstShift = std::fmax(worstShift, std::hypot(m[2][0] - model[2][0] - dX, m[2][1] - model[2][1] - dY));
            worstPole = std::fmax(worstPole, std::hypot(m[2][0] - X - dX, m[2][1] - Y - dY));
        }
    }
    std::printf("pole offsets: the matrix pole moves by dX, dY within %.5f uas; against ERFA's pole plus dX, "
                "dY %.5f uas\n",
                worstShift / kUas, worstPole / kUas);
    EXPECT_LT(worstShift, 0.15 * kUas);
    EXPECT_LT(worstPole, 1 * kUas);
}

// ---- The turning state -------------------------------------------------------------------

TEST(Iau2006Turning, PositionByTheMatrixVelocityGainsTheFramesTurning) {
    // Position and velocity are the NPB matrix times those given; the velocity gains the rate
    // of the matrix times the position, against a central difference of the matrix over +-0.01
    // day (the nutation's shortest terms leave 2e-12 of the position per day).  out may be in.
    const double state[6] = {0.9, -0.35, 0.12, 0.004, 0.016, -0.002};
    double worstVelocity = 0, worstPosition = 0, turningSize = 0;
    for (double year : {1600.0, 1900.0, 2000.0, 2024.7, 2100.0, 2400.0}) {
        const double jd = jdOfYear(year);
        double out[6];
        qarn::icrsToTrueOfDateTurning(jd, 0.0, state, out);
        Matrix m, before, after;
        qarn::iau2006NpbMatrix(jd, 0.0, 0.0, 0.0, m);
        qarn::iau2006NpbMatrix(jd, -0.01, 0.0, 0.0, before);
        qarn::iau2006NpbMatrix(jd, 0.01, 0.0, 0.0, after);
        for (int i = 0; i < 3; ++i) {
            double r = 0, v = 0, turning = 0;
            for (int k = 0; k < 3; ++k) {
                r += m[i][k] * state[k];
                v += m[i][k] * state[3 + k];
                turning += (after[i][k] - before[i][k]) / 0.02 * state[k];
            }
            worstPosition = std::fmax(worstPosition, std::fabs(out[i] - r));
            worstVelocity = std::fmax(worstVelocity, std::fabs(out[3 + i] - v - turning));
            turningSize = std::fmax(turningSize, std::fabs(turning));
        }
        double same[6] = {state[0], state[1], state[2], state[3], state[4], state[5]};
        qarn::icrsToTrueOfDateTurning(jd, 0.0, same, same);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(same[k], out[k]) << k;
    }
    std::printf("ICRS to true of date: velocity's turning against difference quotients %.1e AU/day "
                "(the turning itself up to %.1e), position %.1e AU\n",
                worstVelocity, turningSize, worstPosition);
    EXPECT_LT(worstPosition, 1e-15);
    EXPECT_LT(worstVelocity, 1e-11);
    EXPECT_GT(turningSize, 1e-7);
}

// ---- Earth rotation and sidereal time ----------------------------------------------------

TEST(SiderealTime, EarthRotationAngleAgainstEraEra00AndSplits) {
    // eraEra00 takes the fraction of the day of each part: within 1 uas (0.1 uas expected) over
    // 1600-2400 for the same split.  Splits that hold the same date exactly (whole dates plus
    // k/1024 day) agree to 0.2 uas: the date is not first summed into one double, which would
    // lose up to 60 uas by 2400.
    double worst = 0, worstSplit = 0;
    overYears(1600, 2400, 3.7, [&](double u0, double u1) {
        const double era = qarn::earthRotationAngle(u0, u1);
        EXPECT_TRUE(era >= 0.0 && era < kTwoPi);
        worst = std::fmax(worst, std::fabs(angleDifference(era, eraEra00(u0, u1))));
    });
    for (double year : {1600.0, 1800.0, 2000.0, 2200.0, 2400.0}) {
        const double whole = std::floor(jdOfYear(year)) + 0.5;
        for (int k : {0, 1, 333, 1023}) {
            const double fraction = k / 1024.0;
            const double reference = qarn::earthRotationAngle(whole, fraction);
            const double splits[][2] = {
                {fraction, whole}, {whole + fraction, 0.0}, {kJ2000, (whole - kJ2000) + fraction}, {0.0, whole + fraction}};
            for (const auto& s : splits)
                worstSplit = std::fmax(worstSplit, std::fabs(angleDifference(qarn::earthRotationAngle(s[0], s[1]), reference)));
        }
    }
    std::printf("ERA against eraEra00, 1600-2400: %.5f uas; between splits of one date %.5f uas\n", worst / kUas,
                worstSplit / kUas);
    EXPECT_LT(worst, 1 * kUas);
    EXPECT_LT(worstSplit, 0.2 * kUas);
}

TEST(SiderealTime, Gmst2006AgainstEraGmst06) {
    // TT = UT1 + 69.184 s, so that a UT1 and a TT swapped would show (by 1000"); within 1 uas
    // over 1600-2400.
    const double ttMinusUt1 = 69.184 / 86400.0;
    double worst = 0;
    overYears(1600, 2400, 3.7, [&](double u0, double u1) {
        const double gmst = qarn::greenwichMeanSiderealTime2006(u0, u1, u0, u1 + ttMinusUt1);
        EXPECT_TRUE(gmst >= 0.0 && gmst < kTwoPi);
        worst = std::fmax(worst, std::fabs(angleDifference(gmst, eraGmst06(u0, u1, u0, u1 + ttMinusUt1))));
    });
    std::printf("GMST 2006 against eraGmst06, 1600-2400: %.5f uas\n", worst / kUas);
    EXPECT_LT(worst, 1 * kUas);
}

TEST(SiderealTime, EquationOfEquinoxesAndGast2006) {
    // The equinox-based equation: eraEe00 given eraObl06 and eraNut06a's dpsi (dpsi cos eps_A +
    // eraEect00), and GAST = eraGmst06 + that, within 1 uas over 1600-2400.  ERFA's eraGst06a and
    // eraEe06a are CIO based (ERA less the equation of the origins, through the series s06):
    // measured apart by 0.8 uas at most over 1900-2100 and by 39 uas at the ends of 1600-2400.
    const double ttMinusUt1 = 64.0 / 86400.0;
    double worstEe = 0, worstGast = 0, cioCentre = 0, cioWhole = 0;
    overYears(1600, 2400, 29.3, [&](double u0, double u1) {
        const double t1 = u1 + ttMinusUt1;
        double dpsi, deps;
        eraNut06a(u0, t1, &dpsi, &deps);
        const double ee = eraEe00(u0, t1, eraObl06(u0, t1), dpsi);
        worstEe = std::fmax(worstEe, std::fabs(qarn::equationOfEquinoxes2006(u0, t1) - ee));
        const double gast = qarn::greenwichApparentSiderealTime2006(u0, u1, u0, t1);
        EXPECT_TRUE(gast >= 0.0 && gast < kTwoPi);
        worstGast = std::fmax(worstGast, std::fabs(angleDifference(gast, eraGmst06(u0, u1, u0, t1) + ee)));
        const double cio = std::fabs(angleDifference(gast, eraGst06a(u0, u1, u0, t1)));
        cioWhole = std::fmax(cioWhole, cio);
        if (u0 >= jdOfYear(1900) && u0 <= jdOfYear(2100)) cioCentre = std::fmax(cioCentre, cio);
    });
    std::printf("equation of the equinoxes 2006 against eraEe00 (eraObl06, eraNut06a), 1600-2400: %.5f uas; "
                "GAST against eraGmst06 + it %.5f uas; against the CIO-based eraGst06a %.5f uas over "
                "1900-2100, %.2f uas over 1600-2400\n",
                worstEe / kUas, worstGast / kUas, cioCentre / kUas, cioWhole / kUas);
    EXPECT_LT(worstEe, 1 * kUas);
    EXPECT_LT(worstGast, 1 * kUas);
    EXPECT_LT(cioCentre, 1 * kUas);
    EXPECT_LT(cioWhole, 50 * kUas);
}

TEST(SiderealTime, Gmst1982AgainstEraGmst82) {
    // The same polynomial at the full UT1 date: within 1 uas over 1600-2400.
    double worst = 0;
    overYears(1600, 2400, 3.7, [&](double u0, double u1) {
        const double gmst = qarn::greenwichMeanSiderealTime1982(u0, u1);
        EXPECT_TRUE(gmst >= 0.0 && gmst < kTwoPi);
        worst = std::fmax(worst, std::fabs(angleDifference(gmst, eraGmst82(u0, u1))));
    });
    std::printf("GMST 1982 against eraGmst82, 1600-2400: %.5f uas\n", worst / kUas);
    EXPECT_LT(worst, 1 * kUas);
}

TEST(SiderealTime, EquationOfEquinoxes1994AgainstEraEqeq94) {
    // eraEqeq94 takes eraNut80's dpsi; this library's IAU 1980 nutation takes the fundamental
    // arguments of Simon et al. (1994) and departs from it by up to 40 uas over 1900-2100.  The
    // formula is checked with that difference taken out (times cos eps of IAU 1976, which both
    // use), within 1 uas over 1600-2400; the whole departure is printed.
    double worstFormula = 0, worstWhole = 0;
    overYears(1600, 2400, 11.3, [&](double t0, double t1) {
        const double ee = qarn::equationOfEquinoxes1994(t0, t1);
        const double reference = eraEqeq94(t0, t1);
        double n[4], dpsi, deps;
        qarn::nutationAngles(qarn::EarthModel::IAU, t0, t1, n);
        eraNut80(t0, t1, &dpsi, &deps);
        worstFormula = std::fmax(worstFormula, std::fabs(ee - reference - (n[0] - dpsi) * std::cos(eraObl80(t0, t1))));
        worstWhole = std::fmax(worstWhole, std::fabs(ee - reference));
    });
    std::printf("equation of the equinoxes 1994 against eraEqeq94, 1600-2400: %.5f uas with the nutations' "
                "difference taken out, %.2f uas as it stands\n",
                worstFormula / kUas, worstWhole / kUas);
    EXPECT_LT(worstFormula, 1 * kUas);
}

// ---- Bad dates ---------------------------------------------------------------------------

TEST(Iau2006BadInput, NonFiniteDatesGiveNaNAndHugeDatesReturn) {
    // A date that is not finite gives NaN from every function (an angle, every matrix element,
    // every component of a state); a huge finite date returns promptly, whatever it gives.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double bad[] = {nan, inf, -inf, 1e300, -1e300};
    for (double value : bad) {
        const bool finite = std::isfinite(value);
        for (int element = 0; element < 2; ++element) {
            double d[2] = {kJ2000, 0.1};
            d[element] = value;
            const double t0 = d[0], t1 = d[1];
            double a[8];
            qarn::fukushimaWilliamsAngles(t0, t1, a);
            double dpsi, deps;
            qarn::poleOffsetsToNutation(t0, t1, 1e-9, 1e-9, &dpsi, &deps);
            Matrix m[3];
            qarn::iau2006NpbMatrix(t0, t1, 0.0, 0.0, m[0]);
            qarn::icrsToEclipticOfDateMatrix(t0, t1, false, m[1]);
            qarn::icrsToEclipticOfDateMatrix(t0, t1, true, m[2]);
            double state[6] = {1, 2, 3, 4, 5, 6};
            qarn::icrsToTrueOfDateTurning(t0, t1, state, state);
            const double angles[] = {qarn::iau2006MeanObliquity(t0, t1),
                                     qarn::earthRotationAngle(t0, t1),
                                     qarn::greenwichMeanSiderealTime2006(t0, t1, kJ2000, 0.0),
                                     qarn::greenwichMeanSiderealTime2006(kJ2000, 0.0, t0, t1),
                                     qarn::equationOfEquinoxes2006(t0, t1),
                                     qarn::greenwichApparentSiderealTime2006(t0, t1, t0, t1),
                                     qarn::greenwichMeanSiderealTime1982(t0, t1),
                                     qarn::equationOfEquinoxes1994(t0, t1)};
            if (finite) continue;
            for (int k = 0; k < 8; ++k) EXPECT_TRUE(std::isnan(a[k])) << value << " angle " << k;
            EXPECT_TRUE(std::isnan(dpsi) && std::isnan(deps)) << value;
            for (const auto& matrix : m)
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isnan(matrix[r][c])) << value << " " << r << c;
            for (double s : state) EXPECT_TRUE(std::isnan(s)) << value;
            for (double angle : angles) EXPECT_TRUE(std::isnan(angle)) << value << " element " << element;
        }
    }
}

}  // namespace
