// The IAU 1976 precession from the mean equator and equinox of B1950.0 to those of J2000.0,
// shared by the satellite theories that are referred to B1950.0.
#ifndef QARN_SATELLITES_PRECESSION_B1950_H
#define QARN_SATELLITES_PRECESSION_B1950_H

namespace qarn {

extern const double PrecessionB1950ToJ2000[3][3];

}  // namespace qarn

#endif
