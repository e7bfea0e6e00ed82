// The physical libration of the Moon from Eckhardt's theory: Cassini's laws with the mean
// inclination of the lunar equator, the librations in longitude, inclination and node, and
// their planetary perturbations.
#ifndef QARN_PLANETS_LIBRATION_H
#define QARN_PLANETS_LIBRATION_H

#include <cstdint>

namespace qarn {

// A term of the main series, argument il l + il' l' + iF F + iD D.  The amplitudes, in units of
// 0.001", are the sine and cosine coefficients of the libration in longitude tau, in
// inclination rho and in the node times the mean inclination, I sigma.
struct LibrationMainTerm {
    std::int8_t multiplier[4];    // l, l', F, D
    std::int32_t amplitude[6];    // tau sin, tau cos, rho sin, rho cos, I sigma sin, I sigma cos
};

// A planetary term: argument the sum of the multipliers times the mean longitudes of Mercury,
// Venus, the Earth, Mars, Jupiter and Saturn, the Moon's mean longitude L, D, l and F, plus
// the phase; A and B are sine amplitudes, C a cosine amplitude, in units of 0.001".
struct LibrationPlanetaryTerm {
    std::int8_t multiplier[10];   // Mercury, Venus, Earth, Mars, Jupiter, Saturn, L, D, l, F
    double phase;                 // degrees
    std::int32_t amplitude[3];    // A, B, C
};

// The main series without its rows of zeros, and the planetary series
// (src/planets/tables/libration_tables.cpp).
constexpr int kLibrationMainTermCount = 63;
constexpr int kLibrationPlanetaryTermCount = 77;
extern const LibrationMainTerm librationMainTerms[kLibrationMainTermCount];
extern const LibrationPlanetaryTerm librationPlanetaryTerms[kLibrationPlanetaryTermCount];

// Euler angles phi, theta, psi (radians) of the Moon's body at a Julian date in dynamical
// time, referred to the mean ecliptic and equinox of date (see librate in qarn.h).
void lunarLibration(double jd, double* angles);

}  // namespace qarn

#endif
