// The obliquity of the ecliptic and the nutation matrices.
#include "earth/obliquity.h"

#include <cmath>

#include "core/angles.h"
#include "earth/nutation.h"

namespace qarn {
namespace {

// The linear coefficient E1 of the mean obliquity (arcseconds per Julian millennium) and E1 in
// radians, each variant's value as published.
struct ObliquityRate {
    double E1;
    double E1Radians;
};
const ObliquityRate kObliquityRate[2] = {
    {468.0927, 0.002269377449875017},    // IAU (Williams 1994)
    {468.09555, 0.0022693912670649287},  // IERS
};

// Julian millennia from J2000, the larger part of the date first.
double millennia(double t0, double t1) { return ((t0 - 2451545.0) + t1) / 365250.0; }

// 84381.412" - E1 tau - 0.0152" tau^2 + 1.9989" tau^3 - 0.0051" tau^4 - 0.0025" tau^5.
double meanObliquityAt(EarthModel model, double tau) {
    const double E1 = kObliquityRate[static_cast<int>(model)].E1;
    return 0.4090926296894037 + kArcsecond * tau * (-E1 + tau * (-0.0152 + tau * (1.9989 + tau * (-0.0051 - 0.0025 * tau))));
}

// Its rate, radians per day.
double meanObliquityRate(EarthModel model, double tau) {
    const double E1Radians = kObliquityRate[static_cast<int>(model)].E1Radians;
    return (kArcsecond * tau * (-0.0304 + tau * (5.9967 + tau * (-0.0204 - 0.0125 * tau))) - E1Radians) / 365250.0;
}

}  // namespace

double meanObliquity(EarthModel model, double t0, double t1) { return meanObliquityAt(model, millennia(t0, t1)); }

double trueObliquity(EarthModel model, double t0, double t1) {
    double nutation[4];
    nutationAngles(model, t0, t1, nutation);
    return meanObliquity(model, t0, t1) + nutation[1];
}

void obliquityQuantities(EarthModel model, double t0, double t1, double* out) {
    nutationAngles(model, t0, t1, out + 4);
    const double tau = millennia(t0, t1);
    out[0] = meanObliquityAt(model, tau);
    out[1] = out[0] + out[5];
    out[2] = meanObliquityRate(model, tau);
    out[3] = out[2] + out[7];
}

void equatorialNutationMatrix(EarthModel model, double t0, double t1, double m[3][3]) {
    double nutation[4];
    nutationAngles(model, t0, t1, nutation);
    nutationMatrixFromAngles(meanObliquity(model, t0, t1), nutation[0], nutation[1], m);
}

// N = R1(-(eps + deps)) R3(-dpsi) R1(eps), written out; 1 - cos dpsi through the sine of the
// half angle keeps its digits.
void nutationMatrixFromAngles(double epsilon, double dpsi, double deps, double m[3][3]) {
    const double trueEpsilon = epsilon + deps;
    const double sinPsi = std::sin(dpsi), cosPsi = std::cos(dpsi);
    const double sinDeps = std::sin(deps), cosDeps = std::cos(deps);
    const double sinEps = std::sin(epsilon), cosEps = std::cos(epsilon);
    const double sinTrue = std::sin(trueEpsilon), cosTrue = std::cos(trueEpsilon);
    const double halfSin = std::sin(dpsi / 2.0);
    const double h = 2.0 * halfSin * halfSin;
    m[0][0] = cosPsi;
    m[0][1] = -sinPsi * cosEps;
    m[0][2] = -sinPsi * sinEps;
    m[1][0] = sinPsi * cosTrue;
    m[1][1] = cosDeps - h * cosEps * cosTrue;
    m[1][2] = -sinDeps - h * sinEps * cosTrue;
    m[2][0] = sinPsi * sinTrue;
    m[2][1] = sinDeps - h * cosEps * sinTrue;
    m[2][2] = cosDeps - h * sinEps * sinTrue;
}

void eclipticNutationMatrix(EarthModel model, double t0, double t1, double m[3][3]) {
    double nutation[4];
    nutationAngles(model, t0, t1, nutation);
    const double sinPsi = std::sin(nutation[0]), cosPsi = std::cos(nutation[0]);
    const double sinDeps = std::sin(nutation[1]), cosDeps = std::cos(nutation[1]);
    m[0][0] = cosPsi;
    m[0][1] = -sinPsi;
    m[0][2] = 0.0;
    m[1][0] = sinPsi * cosDeps;
    m[1][1] = cosPsi * cosDeps;
    m[1][2] = -sinDeps;
    m[2][0] = sinPsi * sinDeps;
    m[2][1] = cosPsi * sinDeps;
    m[2][2] = cosDeps;
}

}  // namespace qarn
