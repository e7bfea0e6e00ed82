// The tables of the IAU 2000A nutation and of the complementary terms of the equation of the
// equinoxes, in the published order and units (src/earth/tables/iau2000a_tables.cpp).
#ifndef QARN_EARTH_IAU2000A_TABLES_H
#define QARN_EARTH_IAU2000A_TABLES_H

#include <cstdint>

namespace qarn {

// A luni-solar term: multipliers of l, l', F, D, Omega; for dpsi (A + A1 t) sin + A2 cos, for
// deps (B + B1 t) cos + B2 sin, units of 0.1 microarcsecond, t in Julian centuries of TT.
struct Iau2000aLunisolarTerm {
    std::int8_t multiplier[5];
    std::int32_t A, A1, A2, B, B1, B2;
};

// A planetary term: multipliers of l, l', F, D, Omega, the mean longitudes of Mercury .. Neptune
// and the general precession p_A; dpsi = psiSine sin + psiCosine cos, deps likewise, 0.1 uas.
struct Iau2000aPlanetaryTerm {
    std::int8_t multiplier[14];
    std::int32_t psiSine, psiCosine, epsilonSine, epsilonCosine;
};

// A complementary term of the equation of the equinoxes: t^order (S sin + C cos) of the
// argument with the multipliers of l, l', F, D, Omega, L_Me .. L_Ne, p_A; S and C in arcseconds.
struct EquinoxComplementaryTerm {
    std::int32_t order;
    std::int8_t multiplier[14];
    double S, C;
};

constexpr int kIau2000aLunisolarCount = 678;
constexpr int kIau2000aPlanetaryCount = 687;
constexpr int kEquinoxComplementaryCount = 34;
extern const Iau2000aLunisolarTerm iau2000aLunisolar[kIau2000aLunisolarCount];
extern const Iau2000aPlanetaryTerm iau2000aPlanetary[kIau2000aPlanetaryCount];
extern const EquinoxComplementaryTerm equinoxComplementary[kEquinoxComplementaryCount];

// The fundamental arguments of the IERS Conventions (2003) at t (Julian centuries of TT), in
// radians: l, l', F, D, Omega and the mean longitudes of Mercury .. Neptune, each reduced to one
// turn, then the general precession in longitude p_A, unreduced.  The luni-solar nutation and
// the complementary terms of the equation of the equinoxes take them (the planetary nutation
// has MHB2000's own linear arguments).
void iersFundamentalArguments(double t, double arg[14]);
// The Delaunay arguments alone, l, l', F, D, Omega (radians, reduced to one turn), and their
// rates (radians per Julian century).
void iersDelaunayArguments(double t, double value[5], double rate[5]);

}  // namespace qarn

#endif
