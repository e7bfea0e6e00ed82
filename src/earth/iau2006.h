// Today's IAU models of the Earth's orientation: the IAU 2000A nutation (and its IAU 2006 form),
// the IAU 2006 precession as the Fukushima-Williams angles (which hold the frame bias), the
// IAU 2006 mean obliquity, the frame bias alone, and the bias-precession-nutation matrix from
// the ICRS (GCRS) to the true equator and equinox of date.  Dates are two-part Julian dates of
// TT; angles in radians, rates in radians per day.
#ifndef QARN_EARTH_IAU2006_H
#define QARN_EARTH_IAU2006_H

namespace qarn {

// The IAU 2000A nutation at t0 + t1: out[0] dpsi, out[1] deps, out[2..3] their rates.
void iau2000aNutation(double t0, double t1, double out[4]);

// The same with the IAU 2006 adjustments that go with the IAU 2006 precession: dpsi times
// 1 + 0.4697e-6 + f, deps times 1 + f, f = -2.7774e-6 t (t in Julian centuries); rates to match.
void iau2006Nutation(double t0, double t1, double out[4]);

// The Fukushima-Williams angles of the IAU 2006 precession and the mean obliquity at t0 + t1:
// out[0] gamma_bar, out[1] phi_bar, out[2] psi_bar, out[3] epsilon_A, out[4..7] their rates.
void fukushimaWilliamsAngles(double t0, double t1, double out[8]);

// The IAU 2006 mean obliquity of the ecliptic at t0 + t1.
double iau2006MeanObliquity(double t0, double t1);

// The frame bias: ICRS to the mean equator and equinox of J2000 (dpsi_bias = -0.041775",
// deps_bias = -0.0068192", dalpha0 = -0.0146").
void frameBiasMatrix(double m[3][3]);

// Celestial-pole offsets to add to the model's nutation (dpsi, deps in radians), from the offsets
// dX, dY of the CIP that the IERS publishes against the IAU 2006/2000A model.
void poleOffsetsToNutation(double t0, double t1, double dX, double dY, double* dpsi, double* deps);

// The bias-precession-nutation matrix, ICRS to the true equator and equinox of t0 + t1, with
// the IAU 2006 nutation plus the offsets dpsi, deps (radians; zero for the model alone):
// R1(-eps_A - deps) R3(-psi_bar - dpsi) R1(phi_bar) R3(gamma_bar).
void iau2006NpbMatrix(double t0, double t1, double dpsiOffset, double depsOffset, double m[3][3]);

// A state from the ICRS to the true equator and equinox of t0 + t1 (model alone), the frame's
// own turning added to the velocity (per day); out may be in.
void icrsToTrueOfDateTurning(double t0, double t1, const double* in, double* out);

// The matrix from the ICRS to the ecliptic of date, IAU 2006: with withNutation, to the true
// equinox (the nutation in longitude turns the equinox along the ecliptic); without, to the mean
// equinox of date.  R3(-psi) R1(phi) R3(gamma) with psi = psi_bar (+ dpsi).
void icrsToEclipticOfDateMatrix(double t0, double t1, bool withNutation, double m[3][3]);

}  // namespace qarn

#endif
