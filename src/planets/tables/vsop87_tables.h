// Generated from data set vsop87 by: python3 tools/generate_tables.py
// Do not edit: change the data or the generator and regenerate.
// The ten VSOP87 series: each a term array with its counts per group.
#ifndef QARN_PLANETS_TABLES_VSOP87_TABLES_H
#define QARN_PLANETS_TABLES_VSOP87_TABLES_H

#include "planets/planet_series.h"

namespace qarn {

// VSOP87E Sun: barycentric.
extern const PlanetSeriesCounts vsop87SunCounts;
extern const PlanetSeriesTerm vsop87SunTerms[6634];
// VSOP87A Mercury: heliocentric.
extern const PlanetSeriesCounts vsop87MercuryCounts;
extern const PlanetSeriesTerm vsop87MercuryTerms[6359];
// VSOP87A Venus: heliocentric.
extern const PlanetSeriesCounts vsop87VenusCounts;
extern const PlanetSeriesTerm vsop87VenusTerms[2357];
// VSOP87A Earth: heliocentric.
extern const PlanetSeriesCounts vsop87EarthCounts;
extern const PlanetSeriesTerm vsop87EarthTerms[3538];
// VSOP87A Earth-Moon barycentre: heliocentric.
extern const PlanetSeriesCounts vsop87EarthMoonCounts;
extern const PlanetSeriesTerm vsop87EarthMoonTerms[3322];
// VSOP87A Mars: heliocentric.
extern const PlanetSeriesCounts vsop87MarsCounts;
extern const PlanetSeriesTerm vsop87MarsTerms[7073];
// VSOP87A Jupiter: heliocentric.
extern const PlanetSeriesCounts vsop87JupiterCounts;
extern const PlanetSeriesTerm vsop87JupiterTerms[4434];
// VSOP87A Saturn: heliocentric.
extern const PlanetSeriesCounts vsop87SaturnCounts;
extern const PlanetSeriesTerm vsop87SaturnTerms[7512];
// VSOP87A Uranus: heliocentric.
extern const PlanetSeriesCounts vsop87UranusCounts;
extern const PlanetSeriesTerm vsop87UranusTerms[5289];
// VSOP87A Neptune: heliocentric.
extern const PlanetSeriesCounts vsop87NeptuneCounts;
extern const PlanetSeriesTerm vsop87NeptuneTerms[2636];

}  // namespace qarn

#endif
