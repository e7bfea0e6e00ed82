#include "satellites/uranian.h"

#include <cmath>

#include "core/angles.h"
#include "core/rotation.h"
#include "satellites/precession_b1950.h"

namespace qarn {

namespace {

const double kRadiansPerDegree = 0.017453292519943295;
const double kDaysPerJulianYear = 365.25;
const double kSecondsPerDaySquared = 7464960000.0;  // 86400^2: N is in rad/day, mu in km^3/s^2
const double kKilometresPerAU = 149597870.66;
const double kKilometresPerSecondToAUPerDay = 0.0005775483300664642;  // 86400 / kKilometresPerAU

const int kKeplerPasses = 20;
// A finite step of a turn or less vanishes (beside the iterate, or below the smallest double)
// within about 1080 halvings; an infinite one never shrinks, so the halvings are counted.
const int kKeplerHalvings = 1100;

double termArgument(const UranianTerm& term, const double arguments[kUranianArgumentCount]) {
    double sum = 0.0;
    for (int j = 0; j < kUranianArgumentCount; ++j)
        if (term.multiplier[j] != 0) sum += term.multiplier[j] * arguments[j];
    return sum;
}

}  // namespace

// Pole of Uranus at right ascension 76 deg 36' 24", declination 15 deg 01' 56" (B1950.0):
// rows (sin a, cos a sin d, cos a cos d), (-cos a, sin a sin d, sin a cos d), (0, -cos d, sin d).
const double UranusEquatorToB1950[3][3] = {
    {0.9728028367173511, 0.0600772949490795, 0.22370820169648675},
    {-0.23163471431258892, 0.252308308459762, 0.9395136383296939},
    {0.0, -0.9657801178911144, 0.25936222524921604},
};

double reduceUranianAngle(double angle) {
    // fmod keeps the sign of its argument, so a negative angle is lifted by a turn.
    if (angle > 0.0) return std::fmod(angle, kTwoPi);
    return std::fmod(angle, kTwoPi) + kTwoPi;
}

void uranianArguments(double t, double arguments[kUranianArgumentCount]) {
    for (int s = 0; s < kUranianSatelliteCount; ++s) {
        const UranianSatellite& sat = gust86Satellites[s];
        arguments[s] = reduceUranianAngle(sat.meanMotion * t + sat.meanMotionPhase);
        // The apsidal and nodal frequencies are in degrees per Julian year.
        const double apsidalRate = sat.eccentricityFrequency * kRadiansPerDegree / kDaysPerJulianYear;
        const double nodalRate = sat.inclinationFrequency * kRadiansPerDegree / kDaysPerJulianYear;
        arguments[5 + s] = reduceUranianAngle(apsidalRate * t + sat.eccentricityPhase);
        arguments[10 + s] = reduceUranianAngle(nodalRate * t + sat.inclinationPhase);
    }
}

void uranianElementSeries(const UranianSatellite& satellite, double t, const double arguments[kUranianArgumentCount],
                          double elements[6]) {
    const UranianTerm* term = satellite.terms;
    double N = satellite.n0;
    for (int n = 0; n < satellite.termCount[kUranianN]; ++n, ++term)
        N += term->coefficient * std::cos(termArgument(*term, arguments));
    double L = satellite.l0 + satellite.lRate * t;
    for (int n = 0; n < satellite.termCount[kUranianL]; ++n, ++term)
        L += term->coefficient * std::sin(termArgument(*term, arguments));
    double k = 0.0, h = 0.0;
    for (int n = 0; n < satellite.termCount[kUranianZ]; ++n, ++term) {
        const double a = termArgument(*term, arguments);
        k += term->coefficient * std::cos(a);
        h += term->coefficient * std::sin(a);
    }
    double q = 0.0, p = 0.0;
    for (int n = 0; n < satellite.termCount[kUranianZeta]; ++n, ++term) {
        const double a = termArgument(*term, arguments);
        q += term->coefficient * std::cos(a);
        p += term->coefficient * std::sin(a);
    }
    elements[0] = N;
    elements[1] = L;
    elements[2] = k;
    elements[3] = h;
    elements[4] = q;
    elements[5] = p;
}

double solveKeplerKH(double L, double k, double h) {
    if (L == 0.0) return 0.0;
    double F0 = L, E0 = std::fabs(L), F = L;
    for (int pass = 0; pass < kKeplerPasses; ++pass) {
        const double r = F0 - k * std::sin(F0) + h * std::cos(F0) - L;
        const double d = r / (1.0 - k * std::cos(F0) - h * std::sin(F0));
        F = F0 - d;
        double E = std::fabs(F - F0);
        if (E > E0) {
            // A step longer than the last one: halve it until it is not, and go on without
            // testing for convergence.
            double step = d;
            for (int m = 0; m < kKeplerHalvings && E > E0; ++m) {
                step *= 0.5;
                F = F0 - step;
                E = std::fabs(F - F0);
            }
        } else if (E < 1e-16 && r < 1e-16) {
            return F;
        }
        F0 = F;
        E0 = E;
    }
    return F;
}

void ellipticToState(const double elements[6], double mu, double position[3], double velocity[3]) {
    const double a = elements[0], L = elements[1], k = elements[2], h = elements[3], q = elements[4],
                 p = elements[5];
    const double n = std::sqrt(mu / (a * a * a));
    const double phi = std::sqrt(1.0 - k * k - h * h);
    const double chi = std::sqrt(1.0 - q * q - p * p);
    const double psi = 1.0 / (1.0 + phi);

    // The axes of the orbital plane in the frame of the elements: the frame's X and Y axes
    // turned by the rotation that tilts the reference plane onto the orbit about the node.
    const double T1[3] = {1.0 - 2.0 * p * p, 2.0 * p * q, -2.0 * p * chi};
    const double T2[3] = {2.0 * p * q, 1.0 - 2.0 * q * q, 2.0 * q * chi};

    const double F = solveKeplerKH(L, k, h);
    const double sF = std::sin(F), cF = std::cos(F);
    const double lambda = h * cF - k * sF;
    const double w = k * cF + h * sF;
    const double s = n * a / (1.0 - w);

    const double X1 = a * (cF - psi * h * lambda - k);
    const double X2 = a * (sF + psi * k * lambda - h);
    const double V1 = s * (-sF + psi * h * w);
    const double V2 = s * (cF - psi * k * w);
    for (int i = 0; i < 3; ++i) {
        position[i] = X1 * T1[i] + X2 * T2[i];
        velocity[i] = V1 * T1[i] + V2 * T2[i];
    }
}

void uranianSatelliteState(double t, int satellite, double* out) {
    if (satellite < 1 || satellite > kUranianSatelliteCount) {
        for (int k = 0; k < 6; ++k) out[k] = 0.0;
        return;
    }
    const UranianSatellite& sat = gust86Satellites[satellite - 1];
    const double mu = kUranusGM + sat.gm;

    // The series of one satellite draw on the arguments of all five.
    double arguments[kUranianArgumentCount];
    uranianArguments(t, arguments);
    double elements[6];
    uranianElementSeries(sat, t, arguments, elements);
    const double N = elements[0];
    elements[0] = std::cbrt(mu * kSecondsPerDaySquared / (N * N));
    elements[1] = reduceUranianAngle(elements[1]);

    double position[3], velocity[3];
    ellipticToState(elements, mu, position, velocity);
    for (int i = 0; i < 3; ++i) {
        const double* row = UranusEquatorToB1950[i];
        out[i] = (row[0] * position[0] + row[1] * position[1] + row[2] * position[2]) / kKilometresPerAU;
        out[i + 3] = (row[0] * velocity[0] + row[1] * velocity[1] + row[2] * velocity[2]) * kKilometresPerSecondToAUPerDay;
    }
    applyMatrixToState(PrecessionB1950ToJ2000, out, out);
}

}  // namespace qarn
