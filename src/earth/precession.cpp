// Precession between two arbitrary epochs: the evaluator of the twelve quantities and the
// matrices and orbit reduction built on it.
#include "earth/precession.h"

#include <cmath>

#include "core/angles.h"

namespace qarn {
namespace {

const double kJ2000 = 2451545.0;
const double kDaysPerMillennium = 365250.0;
// The coefficients are in units of 0.0001"; one arcsecond is 4.84813681109536e-6 radian.
const double kRadiansPerUnit = 4.84813681109536e-6 / 10000.0;

// An angle in (0, 2pi]: a multiple of 2pi comes back as 2pi, not as 0.
double reduceAngle(double angle) {
    double reduced = std::fmod(angle, kTwoPi);
    if (reduced <= 0.0) reduced += kTwoPi;
    return reduced;
}

// The three quantities first..first+2 and their rates for the epochs of a call.
void evaluateThree(EarthModel model, double t00, double t01, double t10, double t11, int first, double q[6]) {
    double T, t;
    precessionTimeArguments(t00, t01, t10, t11, T, t);
    evaluatePrecession(model, T, t, q, first, first + 3);
}

}  // namespace

void precessionTimeArguments(double t00, double t01, double t10, double t11, double& T, double& t) {
    T = ((t00 - kJ2000) + t01) / kDaysPerMillennium;
    t = ((t10 - t00) + (t11 - t01)) / kDaysPerMillennium;
}

void evaluatePrecession(EarthModel model, double T, double t, double* out, int first, int last) {
    if (first < 0 || last > kPrecessionQuantityCount || last <= first) return;
    const PrecessionRow* rows = model == EarthModel::IERS ? iersPrecessionRows : iauPrecessionRows;

    // Powers by repeated multiplication: T^0..T^5, t^0..t^6, and d(t^j)/dt = j t^(j-1).
    double powerOfT[6], powerOft[kPrecessionPowerCount], rateFactor[kPrecessionPowerCount];
    powerOfT[0] = 1.0;
    for (int k = 1; k < 6; ++k) powerOfT[k] = powerOfT[k - 1] * T;
    powerOft[0] = 1.0;
    rateFactor[0] = 0.0;
    for (int j = 1; j < kPrecessionPowerCount; ++j) {
        powerOft[j] = powerOft[j - 1] * t;
        rateFactor[j] = j * powerOft[j - 1];
    }

    const int n = last - first;
    for (int q = first; q < last; ++q) {
        // Sum from zero, whatever out holds, so that the result depends on the dates alone.
        double value = 0.0, rate = 0.0;
        const PrecessionRow* row = rows + precessionFirstRow[q];
        for (int j = precessionPowers[q].lowest; j <= precessionPowers[q].highest; ++j, ++row) {
            double S = 0.0;
            for (int k = 0; k <= precessionDegree[q][j]; ++k) S += row->coefficient[k] * powerOfT[k];
            value += powerOft[j] * S;
            // The constant term in t has no rate; skipping it keeps 0 * S out of the sum when S is
            // not finite.
            if (j > 0) rate += rateFactor[j] * S;
        }
        out[q - first] = value * kRadiansPerUnit;
        out[n + q - first] = rate / kDaysPerMillennium * kRadiansPerUnit;
    }
}

bool precessionQuantities(EarthModel model, double t00, double t01, double t10, double t11,
                          std::vector<double>& out, int first, int last) {
    return precessionQuantities(model, t00, t01, t10, t11, out.data(), out.size(), first, last);
}

bool precessionQuantities(EarthModel model, double t00, double t01, double t10, double t11, double* out,
                          std::size_t size, int first, int last) {
    if (first < 0 || last > kPrecessionQuantityCount || last <= first) return true;
    if (size < static_cast<std::size_t>(2 * (last - first))) return true;
    double T, t;
    precessionTimeArguments(t00, t01, t10, t11, T, t);
    evaluatePrecession(model, T, t, out, first, last);
    return false;
}

// P = R3(-z) R2(theta) R3(-zeta).
void equatorialPrecessionMatrix(EarthModel model, double t00, double t01, double t10, double t11, double m[3][3]) {
    double q[6];
    evaluateThree(model, t00, t01, t10, t11, kThetaA, q);
    precessionMatrixFromAngles(q[0], q[1], q[2], m);
}

void precessionMatrixFromAngles(double theta, double zeta, double z, double m[3][3]) {
    const double sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    const double sinZeta = std::sin(zeta), cosZeta = std::cos(zeta);
    const double sinZ = std::sin(z), cosZ = std::cos(z);

    m[0][0] = cosZ * cosTheta * cosZeta - sinZ * sinZeta;
    m[0][1] = -cosZ * cosTheta * sinZeta - sinZ * cosZeta;
    m[0][2] = -cosZ * sinTheta;
    m[1][0] = sinZ * cosTheta * cosZeta + cosZ * sinZeta;
    m[1][1] = -sinZ * cosTheta * sinZeta + cosZ * cosZeta;
    m[1][2] = -sinZ * sinTheta;
    m[2][0] = sinTheta * cosZeta;
    m[2][1] = -sinTheta * sinZeta;
    m[2][2] = cosTheta;
}

// E = R3(-(Pi_A + p_A)) R1(pi_A) R3(Pi_A): to the node of the ecliptic of t1 on that of t0,
// across the inclination between them, then along the new ecliptic to the equinox of t1.
void eclipticPrecessionMatrix(EarthModel model, double t00, double t01, double t10, double t11, double m[3][3]) {
    double q[6];
    evaluateThree(model, t00, t01, t10, t11, kPiA, q);
    const double sinPi = std::sin(q[0]), cosPi = std::cos(q[0]);
    const double sinNode = std::sin(q[1]), cosNode = std::cos(q[1]);
    const double A = q[1] + q[2];
    const double sinA = std::sin(A), cosA = std::cos(A);

    m[0][0] = sinA * sinNode * cosPi + cosA * cosNode;
    m[0][1] = cosA * sinNode - sinA * cosNode * cosPi;
    m[0][2] = -sinA * sinPi;
    m[1][0] = sinA * cosNode - cosA * sinNode * cosPi;
    m[1][1] = cosA * cosNode * cosPi + sinA * sinNode;
    m[1][2] = cosA * sinPi;
    m[2][0] = sinNode * sinPi;
    m[2][1] = -cosNode * sinPi;
    m[2][2] = cosPi;
}

void precessOrbit(EarthModel model, double t00, double t01, double t10, double t11, double& i, double& node,
                  double& peri) {
    double q[6];
    evaluateThree(model, t00, t01, t10, t11, kPiA, q);
    const double piA = q[0], bigPiA = q[1], pA = q[2];
    // Read all three before writing any: the caller may pass one variable twice.
    const double i0 = i, node0 = node, peri0 = peri;

    const double sinPi = std::sin(piA), cosPi = std::cos(piA);
    const double sinI0 = std::sin(i0), cosI0 = std::cos(i0);
    const double a = bigPiA - node0;
    const double sinA = std::sin(a), cosA = std::cos(a);

    // The cosine of the new inclination can round past +-1 when the orbit lies nearly in the
    // new ecliptic (i0 close to pi_A, node close to Pi_A); acos would then give NaN for an
    // inclination of zero.  A NaN stays NaN.
    double cosI = sinPi * sinI0 * cosA + cosPi * cosI0;
    if (cosI > 1.0) cosI = 1.0;
    else if (cosI < -1.0) cosI = -1.0;
    const double inclination = std::acos(cosI);

    double x = std::atan2(sinA * sinI0, cosA * cosPi * sinI0 - sinPi * cosI0);
    if (x <= 0.0) x += kTwoPi;
    const double newNode = reduceAngle(bigPiA + pA - x);

    const double deltaPeri = std::atan2(sinA * sinPi, cosPi * sinI0 - cosA * sinPi * cosI0);
    const double newPeri = reduceAngle(peri0 + deltaPeri);

    i = inclination;
    node = newNode;
    peri = newPeri;
}

}  // namespace qarn
