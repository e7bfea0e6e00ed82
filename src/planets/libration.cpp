#include "planets/libration.h"

#include <cmath>

#include "planets/lunar_theory.h"

namespace qarn {
namespace {

// One unit of the tables, 0.001", in radians.
const double kTableUnit = 4.84813681109536e-9;
// The mean inclination I of the lunar equator to the ecliptic, 5552.7", in table units.
const double kMeanInclination = 5552700.0;
// The constant part of the libration in longitude, in table units.
const double kTauConstant = 214170.0;

// Mean longitudes of Mercury, Venus, the Earth, Mars, Jupiter and Saturn: radians,
// coefficients of T^0..T^3 (T in Julian centuries from J2000.0).
const double kPlanetLongitudes[6][4] = {
    {4.4026088424, 2608.79031415742, -9.3429e-8, 3.1e-11},
    {3.17614669689, 1021.3285546211, 2.87555e-8, -3.038e-11},
    {1.75347031435, 628.307584918, -9.9189e-8, 7.3e-13},
    {6.20348091341, 334.06124314923, 4.54761e-8, -5.057e-11},
    {0.59954649739, 52.96909650946, -1.4837133e-6, 7.482e-11},
    {0.8740167565, 21.3299095438, 3.6659741e-6, -3.333e-10},
};

// The ascending node of the Moon's mean orbit, from the mean equinox of date: the lunar
// theory's node (450160.39816" - 6967919.3622" T + 6.3622" T^2 + 0.007625" T^3
// - 0.00003586" T^4) with the general precession in longitude added.  Radians, T^0..T^4.
const double kNodePolynomial[5] = {2.18243919721684, -33.75704460827291, 3.62359441535e-5, 3.73403497191e-8,
                                   -2.87930845211e-10};

// x reduced to 0..2pi; a remainder of 0 from a non-positive x gives 2pi.  An infinite or NaN
// x gives NaN, so a date that is not finite reaches every angle as NaN.
double reduce(double x) {
    const double r = std::fmod(x, kTwoPi);
    return x > 0.0 ? r : r + kTwoPi;
}

// x reduced to above -pi up to pi.
double reduceSigned(double x) {
    const double r = reduce(x);
    return r > kPi ? r - kTwoPi : r;
}

// The arguments of one date, radians, in the order of the planetary multipliers; l' goes last
// since only the main series uses it.
struct LibrationArguments {
    double value[11];  // Mercury .. Saturn, L, D, l, F, l'
};
enum { kArgL = 6, kArgD = 7, kArgMoonAnomaly = 8, kArgF = 9, kArgSunAnomaly = 10 };

}  // namespace

void lunarLibration(double jd, double* angles) {
    const double T = (jd - 2451545.0) / kDaysPerCentury;

    LibrationArguments arg;
    for (int p = 0; p < 6; ++p) {
        const double* c = kPlanetLongitudes[p];
        arg.value[p] = c[0] + T * (c[1] + T * (c[2] + T * c[3]));
    }
    const double* n = kNodePolynomial;
    const double node = reduceSigned(n[0] + T * (n[1] + T * (n[2] + T * (n[3] + T * n[4]))));
    arg.value[kArgD] = reduce(lunarArgument(kD, T));
    arg.value[kArgMoonAnomaly] = reduce(lunarArgument(kL, T));
    arg.value[kArgF] = reduceSigned(lunarArgument(kF, T));
    arg.value[kArgSunAnomaly] = reduce(lunarArgument(kLPrime, T));
    arg.value[kArgL] = node + arg.value[kArgF];

    // The planetary perturbations.
    double S1 = 0.0, S2 = 0.0, S3 = 0.0;
    for (const LibrationPlanetaryTerm& term : librationPlanetaryTerms) {
        double theta = term.phase * (kPi / 180.0);
        for (int k = 0; k < 10; ++k) theta += term.multiplier[k] * arg.value[k];
        const double s = std::sin(theta);
        S1 += term.amplitude[0] * s;
        S2 += term.amplitude[1] * s;
        S3 += term.amplitude[2] * std::cos(theta);
    }

    // The main series in tau, rho and I sigma.
    const double l = arg.value[kArgMoonAnomaly], lPrime = arg.value[kArgSunAnomaly];
    const double F = arg.value[kArgF], D = arg.value[kArgD];
    double tau = kTauConstant, rho = 0.0, Isigma = 0.0;
    for (const LibrationMainTerm& term : librationMainTerms) {
        const std::int8_t* m = term.multiplier;
        const double theta = m[0] * l + m[1] * lPrime + m[2] * F + m[3] * D;
        const double s = std::sin(theta), c = std::cos(theta);
        const std::int32_t* a = term.amplitude;
        tau += a[0] * s + a[1] * c;
        rho += a[2] * s + a[3] * c;
        Isigma += a[4] * s + a[5] * c;
    }

    tau *= kTableUnit;
    rho *= kTableUnit;
    // sigma is the node libration itself: the series carries it multiplied by I.
    const double sigma = Isigma / kMeanInclination;
    const double s1 = S1 * kTableUnit, s2 = S2 * kTableUnit, s3 = S3 * kTableUnit;

    // Fold the planetary terms into the node, the inclination and the longitude.
    const double X = tau - sigma;
    const double inclination = kMeanInclination * kTableUnit + rho;
    const double cosX = std::cos(X), sinX = std::sin(X);
    const double sigmaTotal = sigma + s1 - cosX * s2 / std::sin(inclination) + sinX * s3 / std::sin(inclination);
    const double theta = inclination + (cosX * s3 + sinX * s2) / std::cos(inclination);
    const double tauTotal = tau + s1;

    // The lunar equator's ascending node lies opposite the orbit's.
    angles[0] = reduceSigned(node + sigmaTotal + kPi);
    angles[1] = theta;
    angles[2] = reduceSigned(F + tauTotal - sigmaTotal);
}

}  // namespace qarn
