// Nutation of the Earth's axis: the IAU 1980 series and the model of the IERS Conventions
// (1996), each with a one-entry result cache.
#ifndef QARN_EARTH_NUTATION_H
#define QARN_EARTH_NUTATION_H

#include <cstdint>

#include "core/series_kernel.h"
#include "earth/earth_model.h"

namespace qarn {

// An IAU 1980 term: multipliers of l, l', F, D, Omega; A + A1 tau (sine, dpsi) and B + B1 tau
// (cosine, deps) in 0.0001" with tau in Julian millennia.
struct Iau1980NutationTerm {
    std::int8_t multiplier[5];
};
struct Iau1980NutationCoefficients {
    std::int32_t A, A1, B, B1;
};

// A luni-solar term of the IERS (1996) series: multipliers of l, l', F, D, Omega; then
// (S + Sdot T) sin, C + Cdot T cos, Cpsi cos for dpsi and Seps sin for deps, microarcseconds
// (per Julian century for the secular parts).
struct Iers1996LunisolarTerm {
    std::int32_t multiplier[5];
    std::int32_t S, Sdot, C, Cdot, Cpsi, Seps;
};

// A planetary term of the IERS (1996) series: multipliers of the mean longitudes of Venus,
// the Earth, Mars, Jupiter and Saturn, the general precession pA, D, F, l and Omega; the sine
// and cosine coefficients of dpsi and of deps, microarcseconds.
struct Iers1996PlanetaryTerm {
    std::int32_t multiplier[10];
    std::int32_t psiSine, psiCosine, epsilonSine, epsilonCosine;
};

// The free-core-nutation amplitudes (milliarcseconds) at their epochs (Julian dates).
struct FreeCoreNutationEpoch {
    double jd, X, Y;
};

constexpr int kIau1980TermCount = 106;
constexpr int kIers1996LunisolarCount = 263;
constexpr int kIers1996PlanetaryCount = 112;
constexpr int kFreeCoreEpochCount = 7;
extern const Iau1980NutationTerm iau1980Multipliers[kIau1980TermCount];
extern const Iau1980NutationCoefficients iau1980Coefficients[kIau1980TermCount];
extern const Iers1996LunisolarTerm iers1996Lunisolar[kIers1996LunisolarCount];
extern const Iers1996PlanetaryTerm iers1996Planetary[kIers1996PlanetaryCount];
extern const FreeCoreNutationEpoch iers1996FreeCore[kFreeCoreEpochCount];

// The three series again in blocks of eight terms for the vector kernels, in the same order and
// units: IAU 1980 over l, l', F, D, Omega with S = A, S' = A1, E = B, E' = B1 (t in Julian
// millennia); the IERS luni-solar series with S, Sdot, Cpsi, C, Cdot, Seps (t in centuries); the
// planetary series over its ten arguments, without t-dependent amplitudes.
constexpr int kIau1980BlockCount = (kIau1980TermCount + kSeriesBlockTerms - 1) / kSeriesBlockTerms;
constexpr int kIers1996LunisolarBlockCount = (kIers1996LunisolarCount + kSeriesBlockTerms - 1) / kSeriesBlockTerms;
constexpr int kIers1996PlanetaryBlockCount = (kIers1996PlanetaryCount + kSeriesBlockTerms - 1) / kSeriesBlockTerms;
extern const NutationTermBlock<5> iau1980Blocks[kIau1980BlockCount];
extern const NutationTermBlock<5> iers1996LunisolarBlocks[kIers1996LunisolarBlockCount];
extern const NutationTermBlock<10> iers1996PlanetaryBlocks[kIers1996PlanetaryBlockCount];

// The free-core-nutation amplitudes X, Y (milliarcseconds) at a Julian date: the first or last
// pair outside the table, linear interpolation inside.
void freeCoreAmplitudes(double jd, double* X, double* Y);

// dpsi, deps (radians) and their rates (radians per day) at the two-part date t0 + t1.  A
// repeated date (the same sum t0 + t1) is answered from the variant's cache.
void nutationAngles(EarthModel model, double t0, double t1, double* out);

}  // namespace qarn

#endif
