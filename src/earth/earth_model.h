// The two families of Earth-orientation models that every function of this folder serves.
#ifndef QARN_EARTH_EARTH_MODEL_H
#define QARN_EARTH_EARTH_MODEL_H

namespace qarn {

// IAU: the IAU 1980 nutation, E1 = 468.0927"/millennium, the IAU precession coefficients.
// IERS: the IERS Conventions (1996) nutation, E1 = 468.09555"/millennium, the IERS precession
// coefficients.
enum class EarthModel { IAU = 0, IERS = 1 };

}  // namespace qarn

#endif
