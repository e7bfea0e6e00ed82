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

void equatorialToEcliptic2000(const double* in, double* out) {
    for (int h = 0; h < 6; h += 3) {
        const double x = in[h], y = in[h + 1], z = in[h + 2];
        out[h] = x;
        out[h + 1] = kCosObliquity2000 * y + kSinObliquity2000 * z;
        out[h + 2] = kCosObliquity2000 * z - kSinObliquity2000 * y;
    }
}

}  // namespace qarn
