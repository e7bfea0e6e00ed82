// The IAU 2006 precession (Hilton et al. 2006) as the Fukushima-Williams angles, the IAU 2006
// mean obliquity, the frame bias, and the matrices built from them: the bias-precession-nutation
// matrix from the ICRS (GCRS) to the true equator and equinox of date, the same turn of a state
// with the frame's own turning, and the matrix to the ecliptic of date.  Figures from the IERS
// Conventions (2010), chapter 5.
#include "earth/iau2006.h"

#include <cmath>
#include <limits>

#include "core/angles.h"
#include "core/rotation.h"
#include "earth/frames.h"

namespace qarn {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;

// Julian centuries of TT from J2000, the two parts kept apart until the difference is small.
double centuries(double t0, double t1) { return ((t0 - kJ2000) + t1) / kDaysPerCentury; }

// The polynomials in t (Julian centuries of TT), arcseconds, constant term first: gamma_bar,
// phi_bar, psi_bar (Hilton et al. 2006) and epsilon_A (Capitaine et al. 2003, the P03 obliquity
// that the IAU 2006 precession adopts).
constexpr double kFukushimaWilliams[4][6] = {
    {-0.052928, 10.556378, 0.4932044, -0.00031238, -0.000002788, 0.0000000260},
    {84381.412819, -46.811016, 0.0511268, 0.00053289, -0.000000440, -0.0000000176},
    {-0.041775, 5038.481484, 1.5584175, -0.00018522, -0.000026452, -0.0000000148},
    {84381.406, -46.836769, -0.0001831, 0.00200340, -0.000000576, -0.0000000434},
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A polynomial's value (radians) at t; NaN for a date that is not finite, where the powers of t
// would give an infinity.
double polynomial(const double c[6], double t) {
    if (!std::isfinite(t)) return kNaN;
    return (c[0] + (c[1] + (c[2] + (c[3] + (c[4] + c[5] * t) * t) * t) * t) * t) * kArcsecond;
}

// Its rate, radians per day.
double polynomialRate(const double c[6], double t) {
    if (!std::isfinite(t)) return kNaN;
    return (c[1] + (2.0 * c[2] + (3.0 * c[3] + (4.0 * c[4] + 5.0 * c[5] * t) * t) * t) * t) * kArcsecond /
           kDaysPerCentury;
}

// The frame bias as published: the ICRS pole offset (dpsi_bias sin eps0, deps_bias) and the
// equinox offset dalpha0, arcseconds, with eps0 = 84381.448" (IERS Conventions 2003, chapter 5).
constexpr double kBiasPsi = -0.041775;
constexpr double kBiasEpsilon = -0.0068192;
constexpr double kBiasAlpha = -0.0146;
constexpr double kBiasObliquity = 84381.448;

// R1(-epsilon) R3(-psi) R1(phi) R3(gamma): the Fukushima-Williams form of the turn from the ICRS
// to the equator and equinox that epsilon and psi name.
void fukushimaWilliamsMatrix(double gamma, double phi, double psi, double epsilon, double m[3][3]) {
    double r[3][3];
    axisRotationMatrix('Z', gamma, m);
    axisRotationMatrix('X', phi, r);
    multiplyMatrix(r, m, m);
    axisRotationMatrix('Z', -psi, r);
    multiplyMatrix(r, m, m);
    axisRotationMatrix('X', -epsilon, r);
    multiplyMatrix(r, m, m);
}

// The angles of the turn to the true equator and equinox of date and their rates (per day):
// the Fukushima-Williams angles and epsilon_A, then dpsi, deps of the IAU 2006 nutation.
struct TrueOfDateAngles {
    double precession[8];
    double nutation[4];
};

void trueOfDateAngles(double t0, double t1, TrueOfDateAngles& a) {
    fukushimaWilliamsAngles(t0, t1, a.precession);
    iau2006Nutation(t0, t1, a.nutation);
}

}  // namespace

void fukushimaWilliamsAngles(double t0, double t1, double out[8]) {
    const double t = centuries(t0, t1);
    for (int k = 0; k < 4; ++k) {
        out[k] = polynomial(kFukushimaWilliams[k], t);
        out[4 + k] = polynomialRate(kFukushimaWilliams[k], t);
    }
}

double iau2006MeanObliquity(double t0, double t1) { return polynomial(kFukushimaWilliams[3], centuries(t0, t1)); }

void frameBiasMatrix(double m[3][3]) {
    // B = R1(-deps_bias) R2(dpsi_bias sin eps0) R3(dalpha0).
    double r[3][3];
    axisRotationMatrix('Z', kBiasAlpha * kArcsecond, m);
    axisRotationMatrix('Y', kBiasPsi * kArcsecond * std::sin(kBiasObliquity * kArcsecond), r);
    multiplyMatrix(r, m, m);
    axisRotationMatrix('X', -kBiasEpsilon * kArcsecond, r);
    multiplyMatrix(r, m, m);
}

void poleOffsetsToNutation(double t0, double t1, double dX, double dY, double* dpsi, double* deps) {
    // The first-order (linear) relation between the offsets, with its coefficients taken from
    // the IAU 2006 precession itself.  The CIP in the ICRS is the third row of the matrix,
    // R3(-gamma) R1(-phi) R3(psi) R1(eps) z; a small dpsi, deps move its X, Y by the partial
    // derivatives of that vector, a 2 x 2 linear relation, solved here exactly.  Near J2000 it is
    // the relation of the IERS Conventions (2010, chapter 5; Kaplan 2005, USNO):
    // dX = dpsi sin eps_A + (psi_A cos eps0 - chi_A) deps, dY = deps - (psi_A cos eps0 - chi_A)
    // dpsi sin eps_A, whose neglected terms put the pole up to 4.7 uas off X + dX, Y + dY at 1600
    // and 2400 for offsets of 1 mas.  The partials are taken at the mean angles: nutation, some
    // 8e-5 rad, changes them by as much of themselves, about 0.1 uas for offsets of 1 mas.
    double a[8];
    fukushimaWilliamsAngles(t0, t1, a);
    const double sg = std::sin(a[0]), cg = std::cos(a[0]);
    const double sf = std::sin(a[1]), cf = std::cos(a[1]);
    const double sp = std::sin(a[2]), cp = std::cos(a[2]);
    const double se = std::sin(a[3]), ce = std::cos(a[3]);
    // The partials with respect to psi and to eps, before R3(-gamma) R1(-phi): se (cp, -sp, 0) and
    // (sp ce, cp ce, -se); after R1(-phi) only their first two components are needed.
    const double psiU0 = se * cp, psiU1 = -cf * sp * se;
    const double epsU0 = sp * ce, epsU1 = cf * cp * ce + sf * se;
    const double Xpsi = cg * psiU0 - sg * psiU1, Ypsi = sg * psiU0 + cg * psiU1;
    const double Xeps = cg * epsU0 - sg * epsU1, Yeps = sg * epsU0 + cg * epsU1;
    const double determinant = Xpsi * Yeps - Xeps * Ypsi;
    *dpsi = (Yeps * dX - Xeps * dY) / determinant;
    *deps = (Xpsi * dY - Ypsi * dX) / determinant;
}

void iau2006NpbMatrix(double t0, double t1, double dpsiOffset, double depsOffset, double m[3][3]) {
    TrueOfDateAngles a;
    trueOfDateAngles(t0, t1, a);
    const double* p = a.precession;
    fukushimaWilliamsMatrix(p[0], p[1], p[2] + a.nutation[0] + dpsiOffset, p[3] + a.nutation[1] + depsOffset, m);
}

void icrsToTrueOfDateTurning(double t0, double t1, const double* in, double* out) {
    TrueOfDateTurn turn;
    trueOfDateTurn(OrientationModel::IAU2006, t0, t1, turn);
    applyTrueOfDateTurn(turn, in, out);
}

void icrsToEclipticOfDateMatrix(double t0, double t1, bool withNutation, double m[3][3]) {
    // R1(eps) R1(-eps) R3(-psi) R1(phi) R3(gamma) = R3(-psi) R1(phi) R3(gamma): the obliquity
    // cancels, true (eps_A + deps) or mean alike, and is left out rather than turned twice.
    double p[8];
    fukushimaWilliamsAngles(t0, t1, p);
    double psi = p[2];
    if (withNutation) {
        double n[4];
        iau2006Nutation(t0, t1, n);
        psi += n[0];
    }
    fukushimaWilliamsMatrix(p[0], p[1], psi, 0.0, m);
}

}  // namespace qarn
