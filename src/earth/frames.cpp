// Frame conversions of a state: FK5 J2000 to the true equator and equinox of a date, and the
// equator of J2000 to the ecliptic of J2000.  Pure rotations: position and velocity are turned
// alike and no rate of the rotation is added, but by fk5ToTrueOfDateTurning.
#include "earth/frames.h"

#include "core/rotation.h"
#include "earth/obliquity.h"
#include "earth/precession.h"

namespace qarn {
namespace {

// The obliquity of J2000, 84381.412", as its cosine and sine.
const double kCosObliquity2000 = 0.9174821314943784;
const double kSinObliquity2000 = 0.39777699580107956;

// The angles of the turn at a date and their rates (per day): theta_A, zeta_A, z_A of the
// precession from J2000, then the mean obliquity, dpsi and deps.
struct TurnAngles {
    double precession[6];  // theta, zeta, z, then their rates
    double obliquity[8];   // mean and true obliquity, their rates, dpsi, deps and their rates
};

void turnAngles(EarthModel model, double t0, double t1, TurnAngles& a) {
    precessionQuantities(model, 2451545.0, 0.0, t0, t1, a.precession, 6, kThetaA, kThetaA + 3);
    obliquityQuantities(model, t0, t1, a.obliquity);
}

// M = N P, the matrices being those of equatorialNutationMatrix and equatorialPrecessionMatrix.
void turnMatrix(const TurnAngles& a, double M[3][3]) {
    double N[3][3], P[3][3];
    nutationMatrixFromAngles(a.obliquity[0], a.obliquity[4], a.obliquity[5], N);
    precessionMatrixFromAngles(a.precession[0], a.precession[1], a.precession[2], P);
    multiplyMatrix(N, P, M);
}

}  // namespace

void fk5ToTrueOfDate(EarthModel model, double t0, double t1, const double* in, double* out) {
    TurnAngles a;
    turnAngles(model, t0, t1, a);
    double M[3][3];
    turnMatrix(a, M);
    applyMatrixToState(M, in, out);
}

void fk5ToTrueOfDateTurning(EarthModel model, double t0, double t1, const double* in, double* out) {
    TurnAngles a;
    turnAngles(model, t0, t1, a);
    // The frame's turning: the point carried through the same chain of turns as the matrices,
    // P = R3(-z) R2(theta) R3(-zeta) then N = R1(-(eps + deps)) R3(-dpsi) R1(eps), each turning at
    // its angle's rate; the velocity it gains is the motion that the turning frame gives it.
    const double* p = a.precession;
    const double* e = a.obliquity;
    double turning[6] = {in[0], in[1], in[2], 0.0, 0.0, 0.0};
    rotateStateAboutAxis(turning, 'Z', -p[1], -p[4]);
    rotateStateAboutAxis(turning, 'Y', p[0], p[3]);
    rotateStateAboutAxis(turning, 'Z', -p[2], -p[5]);
    rotateStateAboutAxis(turning, 'X', e[0], e[2]);
    rotateStateAboutAxis(turning, 'Z', -e[4], -e[6]);
    rotateStateAboutAxis(turning, 'X', -e[1], -e[3]);
    double M[3][3];
    turnMatrix(a, M);
    applyMatrixToState(M, in, out);
    for (int k = 0; k < 3; ++k) out[3 + k] += turning[3 + k];
}

void equatorialToEcliptic2000(const double* in, double* out) {
    for (int h = 0; h < 6; h += 3) {
        const double x = in[h], y = in[h + 1], z = in[h + 2];
        out[h] = x;
        out[h + 1] = kCosObliquity2000 * y + kSinObliquity2000 * z;
        out[h + 2] = kCosObliquity2000 * z - kSinObliquity2000 * y;
    }
}

}  // namespace qarn
