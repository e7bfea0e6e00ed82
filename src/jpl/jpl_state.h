// Chebyshev interpolation of the open JPL ephemeris: states, nutations and librations.
#ifndef QARN_JPL_STATE_H
#define QARN_JPL_STATE_H

#include "qarn.h"

namespace qarn {

// Value of each of the c components of a block at normalised time tau (0..1 over the record),
// and, when `velocities`, its rate per day.  The block starts at the 1-based index firstIndex
// of `record` and holds s sub-intervals of c components of n coefficients.
void chebyshevInterpolate(const double* record, int firstIndex, double tau, double span, int n, int c, int s,
                          bool velocities, double* values, double* rates);

// What jplState evaluates: one entry per block of the header table (0..11) and one for the
// librations (kJplLibrationRequest): 0 nothing, 1 positions, 2 positions and velocities.
const int kJplLibrationRequest = 12;
const int kJplRequestCount = 13;

struct JplStateResult {
    double bodies[11][6];   // blocks 0..10 in AU and AU/day: barycentric, the Moon (9) geocentric
    double nutations[4];    // dpsi, deps (rad), their rates (rad/day)
    double librations[6];   // three angles (rad), their rates (rad/day)
};

// Load the record of t[0] + t[1] and evaluate the requested blocks (the Sun's always).
// True on failure, with the message in qarn_error.
bool jplState(const TimeVector& t, const int requests[kJplRequestCount], JplStateResult& result);

// JPLeph and blockJPL.
bool jplEphemeris(const TimeVector& t, int target, int centre, double* out);
bool jplBlocks(const TimeVector& t, double (*rows)[3]);

}  // namespace qarn

#endif
