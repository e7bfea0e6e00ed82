// Frame conversions of a state: FK5 J2000 to the true equator and equinox of a date, and the
// equator of J2000 to the ecliptic of J2000.  Pure rotations: position and velocity are turned
// alike and no rate of the rotation is added.
#include "earth/frames.h"

#include "core/rotation.h"
#include "earth/obliquity.h"
#include "earth/precession.h"

namespace qarn {
namespace {

// The obliquity of J2000, 84381.412", as its cosine and sine.
const double kCosObliquity2000 = 0.9174821314943784;
const double kSinObliquity2000 = 0.39777699580107956;

}  // namespace

void fk5ToTrueOfDate(EarthModel model, double t0, double t1, const double* in, double* out) {
    double N[3][3], P[3][3], M[3][3];
    equatorialNutationMatrix(model, t0, t1, N);
    equatorialPrecessionMatrix(model, 2451545.0, 0.0, t0, t1, P);
    multiplyMatrix(N, P, M);
    applyMatrixToState(M, in, out);
}

void fk5ToTrueFrameRate(EarthModel model, double t0, double t1, const double* position, double* rate) {
    // Carry the point through the same chain of turns as the matrices, P = R3(-z) R2(theta)
    // R3(-zeta) then N = R1(-(eps + deps)) R3(-dpsi) R1(eps), each turning at its angle's rate:
    // the velocity it gains is the motion that the turning frame gives it.
    double precession[6];  // theta, zeta, z and their rates
    precessionQuantities(model, 2451545.0, 0.0, t0, t1, precession, 6, kThetaA, kThetaA + 3);
    double obliquity[8];  // mean and true obliquity, their rates, dpsi, deps and their rates
    obliquityQuantities(model, t0, t1, obliquity);
    double state[6] = {position[0], position[1], position[2], 0.0, 0.0, 0.0};
    rotateStateAboutAxis(state, 'Z', -precession[1], -precession[4]);
    rotateStateAboutAxis(state, 'Y', precession[0], precession[3]);
    rotateStateAboutAxis(state, 'Z', -precession[2], -precession[5]);
    rotateStateAboutAxis(state, 'X', obliquity[0], obliquity[2]);
    rotateStateAboutAxis(state, 'Z', -obliquity[4], -obliquity[6]);
    rotateStateAboutAxis(state, 'X', -obliquity[1], -obliquity[3]);
    for (int k = 0; k < 3; ++k) rate[k] = state[3 + k];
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
