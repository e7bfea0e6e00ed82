// Generated from data set vsop87 by: python3 tools/generate_tables.py
// Do not edit: change the data or the generator and regenerate.
// The ten VSOP87 series: each a term array with its counts per group, and the same terms
// in blocks for the vector kernels.
#ifndef QARN_PLANETS_TABLES_VSOP87_TABLES_H
#define QARN_PLANETS_TABLES_VSOP87_TABLES_H

#include "planets/planet_series.h"

namespace qarn {

// VSOP87E Sun: barycentric.
extern const PlanetSeriesCounts vsop87SunCounts;
extern const PlanetSeriesTerm vsop87SunTerms[6634];
extern const PlanetSeriesBlocks vsop87SunBlockSeries;
// VSOP87A Mercury: heliocentric.
extern const PlanetSeriesCounts vsop87MercuryCounts;
extern const PlanetSeriesTerm vsop87MercuryTerms[6359];
extern const PlanetSeriesBlocks vsop87MercuryBlockSeries;
// VSOP87A Venus: heliocentric.
extern const PlanetSeriesCounts vsop87VenusCounts;
extern const PlanetSeriesTerm vsop87VenusTerms[2357];
extern const PlanetSeriesBlocks vsop87VenusBlockSeries;
// VSOP87A Earth: heliocentric.
extern const PlanetSeriesCounts vsop87EarthCounts;
extern const PlanetSeriesTerm vsop87EarthTerms[3538];
extern const PlanetSeriesBlocks vsop87EarthBlockSeries;
// VSOP87A Earth-Moon barycentre: heliocentric.
extern const PlanetSeriesCounts vsop87EarthMoonCounts;
extern const PlanetSeriesTerm vsop87EarthMoonTerms[3322];
extern const PlanetSeriesBlocks vsop87EarthMoonBlockSeries;
// VSOP87A Mars: heliocentric.
extern const PlanetSeriesCounts vsop87MarsCounts;
extern const PlanetSeriesTerm vsop87MarsTerms[7073];
extern const PlanetSeriesBlocks vsop87MarsBlockSeries;
// VSOP87A Jupiter: heliocentric.
extern const PlanetSeriesCounts vsop87JupiterCounts;
extern const PlanetSeriesTerm vsop87JupiterTerms[4434];
extern const PlanetSeriesBlocks vsop87JupiterBlockSeries;
// VSOP87A Saturn: heliocentric.
extern const PlanetSeriesCounts vsop87SaturnCounts;
extern const PlanetSeriesTerm vsop87SaturnTerms[7512];
extern const PlanetSeriesBlocks vsop87SaturnBlockSeries;
// VSOP87A Uranus: heliocentric.
extern const PlanetSeriesCounts vsop87UranusCounts;
extern const PlanetSeriesTerm vsop87UranusTerms[5289];
extern const PlanetSeriesBlocks vsop87UranusBlockSeries;
// VSOP87A Neptune: heliocentric.
extern const PlanetSeriesCounts vsop87NeptuneCounts;
extern const PlanetSeriesTerm vsop87NeptuneTerms[2636];
extern const PlanetSeriesBlocks vsop87NeptuneBlockSeries;

}  // namespace qarn

#endif
