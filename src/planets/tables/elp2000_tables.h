// Generated from data set elp2000-82b (ELP10-ELP21) by: python3 tools/generate_tables.py
// Do not edit: change the data or the generator and regenerate.
// The planetary series of ELP2000-82B (tables 1 and 2, and both multiplied by T), as term
// arrays and in blocks for the vector kernels.
#ifndef QARN_PLANETS_TABLES_ELP2000_TABLES_H
#define QARN_PLANETS_TABLES_ELP2000_TABLES_H

#include "planets/lunar_theory.h"

namespace qarn {

extern const LunarPlanetaryTerm elp2000Planetary1V[3489];
extern const SeriesTermBlock elp2000Planetary1VBlocks[437];
extern const LunarPlanetaryTerm elp2000Planetary1U[1704];
extern const SeriesTermBlock elp2000Planetary1UBlocks[213];
extern const LunarPlanetaryTerm elp2000Planetary1r[1981];
extern const SeriesTermBlock elp2000Planetary1rBlocks[248];
extern const LunarPlanetaryTerm elp2000Planetary2V[67];
extern const SeriesTermBlock elp2000Planetary2VBlocks[9];
extern const LunarPlanetaryTerm elp2000Planetary2U[56];
extern const SeriesTermBlock elp2000Planetary2UBlocks[7];
extern const LunarPlanetaryTerm elp2000Planetary2r[43];
extern const SeriesTermBlock elp2000Planetary2rBlocks[6];
extern const LunarPlanetaryTerm elp2000PlanetaryT1V[269];
extern const SeriesTermBlock elp2000PlanetaryT1VBlocks[34];
extern const LunarPlanetaryTerm elp2000PlanetaryT1U[45];
extern const SeriesTermBlock elp2000PlanetaryT1UBlocks[6];
extern const LunarPlanetaryTerm elp2000PlanetaryT1r[152];
extern const SeriesTermBlock elp2000PlanetaryT1rBlocks[19];
extern const LunarPlanetaryTerm elp2000PlanetaryT2V[114];
extern const SeriesTermBlock elp2000PlanetaryT2VBlocks[15];
extern const LunarPlanetaryTerm elp2000PlanetaryT2U[80];
extern const SeriesTermBlock elp2000PlanetaryT2UBlocks[10];
extern const LunarPlanetaryTerm elp2000PlanetaryT2r[97];
extern const SeriesTermBlock elp2000PlanetaryT2rBlocks[13];

}  // namespace qarn

#endif
