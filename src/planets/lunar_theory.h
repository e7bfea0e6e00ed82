// The lunar theory ELP2000-82B of Chapront-Touzé and Chapront: the geocentric Moon from the
// main problem, the perturbations written with zeta (figures, tides, relativity, the solar
// eccentricity) and the planetary perturbations, truncated to 10172 terms.
#ifndef QARN_PLANETS_LUNAR_THEORY_H
#define QARN_PLANETS_LUNAR_THEORY_H

#include <cstdint>

#include "core/angles.h"
#include "core/series_kernel.h"

namespace qarn {

// Days per Julian century: the unit of the theory's time.
constexpr double kDaysPerCentury = 36525.0;
// Kilometres per astronomical unit, as the theory's rectangular form uses it.
constexpr double kLunarKmPerAu = 149597870.66;

// The fundamental arguments in radians, coefficients of T^0..T^4 (T in Julian centuries from
// J2000.0): W1 the Moon's mean longitude, D the mean elongation, l' the Sun's mean anomaly,
// l the Moon's mean anomaly, F the argument of latitude.
enum LunarArgument { kW1 = 0, kD = 1, kLPrime = 2, kL = 3, kF = 4 };
extern const double kLunarArgumentPolynomials[5][5];

// The value of one fundamental argument at T (radians, not reduced).
double lunarArgument(LunarArgument which, double T);

// A main-problem term: multipliers of D, l', l, F; the amplitude lies in a parallel array.
struct LunarMainTerm {
    std::int32_t multiplier[4];
};

// A term written with zeta: multipliers of zeta, D, l', l, F; phase and amplitude lie in a
// parallel array.
struct LunarArgumentTerm {
    std::int32_t multiplier[5];
};
struct LunarArgumentCoefficients {
    double phase;      // radians
    double amplitude;  // arcseconds (V, U) or kilometres (r)
};

// A planetary term A sin(phi + nu T), its multipliers folded into phi and nu.
struct LunarPlanetaryTerm {
    double amplitude;  // arcseconds (V, U) or kilometres (r)
    double phase;      // radians
    double frequency;  // radians per Julian century
};

struct LunarMainSeries {
    const LunarMainTerm* terms;
    const double* amplitudes;
    int count;
};
struct LunarArgumentSeries {
    const LunarArgumentTerm* terms;
    const LunarArgumentCoefficients* coefficients;
    int count;
};
struct LunarPlanetarySeries {
    const LunarPlanetaryTerm* terms;
    int count;
};

// Every series of one selection of the theory; index c is the coordinate: 0 longitude V,
// 1 latitude U, 2 distance r.
struct LunarTheoryTables {
    LunarMainSeries main[3];                // A sin (V, U) and A cos (r) of D, l', l, F
    LunarArgumentSeries zeta[3][3];         // [power of T 0, 1, 2][c]
    LunarPlanetarySeries planetary[2][3];   // [table 1, table 2][c]
    LunarPlanetarySeries planetaryT[2][3];  // the same tables multiplied by T
};

// The same series in blocks of eight terms for the vector kernels, group for group.
struct LunarTheoryBlocks {
    struct Main {
        const FourAngleTermBlock* blocks;
        int count;
    };
    struct Argument {
        const FiveAngleTermBlock* blocks;
        int count;
    };
    struct Planetary {
        const SeriesTermBlock* blocks;
        int count;
    };
    Main main[3];
    Argument zeta[3][3];
    Planetary planetary[2][3];
    Planetary planetaryT[2][3];
};

// The 10172 terms compiled into the library (src/planets/tables/elp2000_*.cpp), as term
// arrays and in blocks.
extern const LunarTheoryTables elp2000Tables;
extern const LunarTheoryBlocks elp2000Blocks;

// The geocentric Moon at T Julian centuries from J2000.0 (dynamical time).
// sphericalOfDate false: x, y, z in AU and vx, vy, vz in AU/day, equator of FK5 J2000.
// sphericalOfDate true: longitude from the mean equinox of date and latitude above the mean
// ecliptic of date (radians), distance (km), and their rates per Julian century (the
// longitude's rate leaves out the precession).  Any T is accepted; nothing is kept.
void evaluateLunarTheory(double* out, bool sphericalOfDate, double T);

// The same with another selection of the series (the complete published theory, say).  The
// library's own selection is summed by the active series kernel (series_kernel.h), any other
// term by term.
void evaluateLunarTheory(const LunarTheoryTables& tables, double* out, bool sphericalOfDate, double T);

// The osculating orbit of the Moon at a Julian date (see MoonOrbit in qarn.h).
void moonOrbitElements(double jd, double* elements);

}  // namespace qarn

#endif
