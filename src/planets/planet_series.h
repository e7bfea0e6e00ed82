// The VSOP87 series evaluator: rectangular series of one body, summed with their time
// derivatives and turned from the ecliptic of J2000 to the equator of FK5 J2000.
#ifndef QARN_PLANETS_PLANET_SERIES_H
#define QARN_PLANETS_PLANET_SERIES_H

#include <cstdint>

#include "core/series_kernel.h"

namespace qarn {

// One term A cos(B + C T) of a series.
struct PlanetSeriesTerm {
    double A;  // amplitude, AU
    double B;  // phase, radians
    double C;  // frequency, radians per Julian millennium
};

// Terms in each of the eighteen groups, in the order X T^0..T^5, Y T^0..T^5, Z T^0..T^5; the
// groups lie one after the other in the body's term array.
struct PlanetSeriesCounts {
    std::uint16_t group[18];
};

// The same series in blocks of eight terms for the vector kernels: the blocks of the eighteen
// groups one after the other, and the number of blocks of each group.
struct PlanetSeriesBlocks {
    const SeriesTermBlock* blocks;
    std::uint16_t group[18];
};

// Days per Julian millennium: the unit of T.
constexpr double kDaysPerMillennium = 365250.0;

// The rotation from the ecliptic and equinox of J2000 (the VSOP87 frame) to FK5 J2000.
extern const double kVsop87ToFk5[3][3];

// State of one body at T Julian millennia from J2000.0 (dynamical time): position in AU and
// velocity in AU/day, FK5 J2000 equator, centred where the series is (the Sun for VSOP87A,
// the solar-system barycentre for VSOP87E).  A repeated call for the same series and the
// bit-identical T returns the previous result from a one-entry cache.  The terms of the
// library's own series are summed by the active series kernel (series_kernel.h).
void evaluatePlanetSeries(const PlanetSeriesTerm* terms, const PlanetSeriesCounts& counts, double* out, double T);

}  // namespace qarn

#endif
