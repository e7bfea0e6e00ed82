/*
 * qarn.h — the public interface of Qarn, a library of positional astronomy.
 *
 * Conventions shared by every export:
 *  - Dates given as a TimeVector are two-part Julian dates in dynamical time (TDB/TT):
 *    element 0 + element 1.  Intervals from J2000.0 are formed as (t[0] - 2451545.0 + t[1]),
 *    so a large part in t[0] and a fraction of a day in t[1] keep their precision.
 *    Only elements 0 and 1 are read.
 *  - A state vector is six doubles: x, y, z, vx, vy, vz.  Unless a function says otherwise,
 *    positions are in astronomical units and velocities in AU per day.
 *  - A matrix is double[3][3], row-major, acting on column vectors.
 *  - Functions returning bool report failure with `true`; the reason is then in qarn_error and
 *    the caller's output is left untouched.  `false` means success.
 *  - Output arrays are owned by the caller.  The library is single-threaded by contract: a host
 *    serialises its calls and reads qarn_error together with the call that failed.
 *
 * Each export is declared on one line starting with QARN_API; the build derives the list of
 * exported names from those lines.
 */
#ifndef QARN_H
#define QARN_H

#include <vector>

#if defined(_WIN32)
#  if defined(QARN_BUILDING)
#    define QARN_API __declspec(dllexport)
#  else
#    define QARN_API __declspec(dllimport)
#  endif
#else
#  define QARN_API __attribute__((visibility("default")))
#endif

/* A two-part Julian date: t[0] + t[1]. */
typedef std::vector<double> TimeVector;

extern "C" {

/* ---- Failure reporting ------------------------------------------------------------------- */

/* Text of the most recent failure reported by any function (NUL-terminated, empty at load).
 * A successful call never changes it, so read it only right after a call that returned true. */
QARN_API extern char qarn_error[128];

/* Texts for callers: [0] "OK", [1] "No solution found\nin Universal Variables" (the failure of
 * UniVar to converge, which UniVar itself does not report). */
QARN_API extern const char* const qarn_errors[2];

/* ---- Sun, Moon and planets from analytical theories --------------------------------------- */

/* ---- JPL DE ephemeris -------------------------------------------------------------------- */

/* ---- Two-body orbits and Delta T --------------------------------------------------------- */

/* Two-body propagation in universal variables.
 * Given: t, t0 times (any unit consistent with mu); mu gravitational parameter (length^3/time^2);
 *        state0 the state at t0 (length, length/time).
 * Returned: state, the state at t in the frame and units of state0.
 * When neither iteration converges, state keeps its previous contents (no message is set;
 * qarn_errors[1] names the case).  state may be the same array as state0. */
QARN_API void UniVar(double t, double t0, double mu, const double* state0, double* state);

/* Osculating elements of a two-body state.
 * Given: state (x, y, z, vx, vy, vz), mu in units consistent with the state.
 * Returned: elements[0] a (negative for hyperbolic orbits), [1] e, [2] i (0..pi),
 *   [3] node (0..2pi, from the x axis), [4] argument of pericentre (0..2pi),
 *   [5] mean anomaly (elliptic: in (0, 2pi]; hyperbolic: e sinh F - F), [6] mean motion
 *   (radians per time unit), [7] argument of latitude (elliptic orbits only; untouched for e >= 1).
 * Angles in radians.  Circular or equatorial orbits make the undefined angles NaN. */
QARN_API void Classel(const double* state, double* elements, double mu);

/* State vector from orbital elements.
 * Given: elements[0..5] a, e, i, node, argument of pericentre, mean anomaly (radians; a < 0
 *        with e >= 1 for hyperbolic orbits), mu in units consistent with a.
 * Returned: state (x, y, z, vx, vy, vz) in the frame of the elements. */
QARN_API void Posvel(const double* elements, double* state, double mu);

/* Delta T = TT - UT in seconds for a Julian date: interpolated in a table of observed and
 * predicted values 1620..2014, by quadratic formulas before 1620, 73.0 s from 2014 January 1. */
QARN_API double newDT(double jd);

/* Delta T on January 1 of each year 1620 (index 0) .. 2015 (index 395), in hundredths of a
 * second; from 2002 a linear prediction.  newDT does not use this table. */
QARN_API extern const int dt_1620[396];

} /* extern "C" */

#endif /* QARN_H */
