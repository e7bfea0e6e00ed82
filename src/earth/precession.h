// Precession between two arbitrary epochs: twelve quantities of the general two-epoch
// expressions of Simon et al. (1994), the equatorial and ecliptic precession matrices, and
// the reduction of orbital elements from one equinox to another.
#ifndef QARN_EARTH_PRECESSION_H
#define QARN_EARTH_PRECESSION_H

#include <cstdint>
#include <cstddef>
#include <vector>

#include "earth/earth_model.h"

namespace qarn {

// The quantities by index.
enum PrecessionQuantity {
    kPA = 0, kQA = 1, kPiA = 2, kBigPiA = 3, kPrecessionInLongitude = 4, kThetaA = 5, kZetaA = 6, kZA = 7,
    kEpsilonA = 8, kOmegaA = 9, kPsiA = 10, kChiA = 11, kPrecessionQuantityCount = 12
};

// The driving tables and the two coefficient sets (src/earth/tables/precession_tables.cpp).
// Quantity q uses the powers t^j, precessionPowers[q].lowest <= j <= .highest, each with a
// polynomial S_j(T) of degree precessionDegree[q][j] (-1 for the powers it lacks); its rows
// start at precessionFirstRow[q] and follow one another in ascending j.
struct PrecessionPowers {
    std::int32_t lowest, highest;
};
// The coefficients of T^0..T^5 of one S_j(T), units of 0.0001"; zero beyond the degree.
struct PrecessionRow {
    double coefficient[6];
};
constexpr int kPrecessionPowerCount = 7;  // t^0..t^6
constexpr int kPrecessionRowCount = 69;
extern const PrecessionPowers precessionPowers[kPrecessionQuantityCount];
extern const std::int32_t precessionDegree[kPrecessionQuantityCount][kPrecessionPowerCount];
extern const std::int32_t precessionFirstRow[kPrecessionQuantityCount];
extern const PrecessionRow iauPrecessionRows[kPrecessionRowCount];
extern const PrecessionRow iersPrecessionRows[kPrecessionRowCount];

// The evaluator's time arguments for the epochs t0 = t00 + t01 and t1 = t10 + t11: the starting
// epoch T = ((t00 - 2451545) + t01) / 365250 and the interval t = ((t10 - t00) + (t11 - t01)) /
// 365250, both in Julian millennia.  The parts are differenced separately so that an interval
// between nearby dates keeps its digits.
void precessionTimeArguments(double t00, double t01, double t10, double t11, double& T, double& t);

// The evaluator itself, for callers that hold the time arguments already.  With n = last -
// first, writes out[0..n-1] = the quantities first..last-1 (radians) and out[n..2n-1] = their
// rates d/dt (radians per day), whatever out held before; nothing else is touched and nothing is
// allocated.  out must have room for 2n doubles.  When first < 0, last > 12 or last <= first it
// writes nothing.
void evaluatePrecession(EarthModel model, double T, double t, double* out, int first, int last);

// Quantities first..last-1 from epoch t0 (t00 + t01) to epoch t1 (t10 + t11), two-part Julian
// dates: with n = last - first, out[0..n-1] the values (radians) and out[n..2n-1] their rates
// (radians per day).  Returns true and computes nothing (out as it was) when first or last lies
// outside 0..12, when last <= first, or when out holds fewer than 2n elements.
bool precessionQuantities(EarthModel model, double t00, double t01, double t10, double t11,
                          std::vector<double>& out, int first, int last);
// The same into out[0..size-1].
bool precessionQuantities(EarthModel model, double t00, double t01, double t10, double t11, double* out,
                          std::size_t size, int first, int last);

// Equatorial precession matrix, mean equator and equinox of t0 to those of t1.
void equatorialPrecessionMatrix(EarthModel model, double t00, double t01, double t10, double t11, double m[3][3]);

// The same matrix, R3(-z) R2(theta) R3(-zeta), from the angles theta_A, zeta_A, z_A (radians).
void precessionMatrixFromAngles(double theta, double zeta, double z, double m[3][3]);

// Ecliptic precession matrix, ecliptic and equinox of t0 to those of t1.
void eclipticPrecessionMatrix(EarthModel model, double t00, double t01, double t10, double t11, double m[3][3]);

// Inclination, node and argument of perihelion (radians) from the ecliptic and equinox of t0
// to those of t1, in place.
void precessOrbit(EarthModel model, double t00, double t01, double t10, double t11, double& i, double& node,
                  double& peri);

}  // namespace qarn

#endif
