// The families of Earth-orientation models that the functions of this folder serve.
#ifndef QARN_EARTH_EARTH_MODEL_H
#define QARN_EARTH_EARTH_MODEL_H

namespace qarn {

// IAU: the IAU 1980 nutation, E1 = 468.0927"/millennium, the IAU precession coefficients.
// IERS: the IERS Conventions (1996) nutation, E1 = 468.09555"/millennium, the IERS precession
// coefficients.  Both work in the FK5 frame of J2000 and carry no frame bias.
enum class EarthModel { IAU = 0, IERS = 1 };

// The models a place in the sky or a sidereal time is reduced with: the two families above, or
// today's IAU models (IAU 2006 precession, IAU 2000A nutation in its IAU 2006 form, the frame
// bias), which work in the ICRS.
enum class OrientationModel { IAU1980 = 0, IERS1996 = 1, IAU2006 = 2 };

}  // namespace qarn

#endif
