#include "planets/planet_series.h"

#include <cmath>

#include "core/rotation.h"
#include "planets/tables/vsop87_tables.h"

namespace qarn {

const double kVsop87ToFk5[3][3] = {
    {1.0, 0.00000044036, -0.000000190919},
    {-0.000000479966, 0.917482137087, -0.397776982902},
    {0.0, 0.397776982902, 0.917482137087},
};

namespace {

// The last evaluation: its time, the series it used and the state it returned.
struct SeriesCache {
    double T;
    const PlanetSeriesTerm* terms;
    double state[6];
};
SeriesCache lastSeriesResult = {-100000.0, nullptr, {0, 0, 0, 0, 0, 0}};

// Powers of T for the position factors T^k and the derivative factors k T^(k-1), k = 0..5.
struct SeriesWorkArea {
    double power[6];
    double slope[6];
};
SeriesWorkArea seriesWork;

// Sum one group of terms multiplied by T^k into a position and a rate (per millennium).
inline void sumGroup(const PlanetSeriesTerm* term, unsigned count, int k, double T, double& position,
                     double& rate) {
    const double power = seriesWork.power[k];
    const double slope = seriesWork.slope[k];
    for (unsigned n = 0; n < count; ++n, ++term) {
        const double phi = term->B + term->C * T;
        const double c = std::cos(phi);
        const double s = std::sin(phi);
        const double ac = term->A * c;
        const double acs = term->A * term->C * s;
        if (k == 0) {
            position += ac;
            rate += -acs;
        } else if (k == 1) {
            position += ac * power;
            rate += ac - acs * power;
        } else {
            position += ac * power;
            rate += ac * slope - acs * power;
        }
    }
}

// The block form of each series compiled into the library.
struct SeriesBlockForm {
    const PlanetSeriesTerm* terms;
    const PlanetSeriesCounts* counts;
    const PlanetSeriesBlocks* blocks;
};
const SeriesBlockForm kBlockForms[] = {
    {vsop87SunTerms, &vsop87SunCounts, &vsop87SunBlockSeries},
    {vsop87MercuryTerms, &vsop87MercuryCounts, &vsop87MercuryBlockSeries},
    {vsop87VenusTerms, &vsop87VenusCounts, &vsop87VenusBlockSeries},
    {vsop87EarthTerms, &vsop87EarthCounts, &vsop87EarthBlockSeries},
    {vsop87EarthMoonTerms, &vsop87EarthMoonCounts, &vsop87EarthMoonBlockSeries},
    {vsop87MarsTerms, &vsop87MarsCounts, &vsop87MarsBlockSeries},
    {vsop87JupiterTerms, &vsop87JupiterCounts, &vsop87JupiterBlockSeries},
    {vsop87SaturnTerms, &vsop87SaturnCounts, &vsop87SaturnBlockSeries},
    {vsop87UranusTerms, &vsop87UranusCounts, &vsop87UranusBlockSeries},
    {vsop87NeptuneTerms, &vsop87NeptuneCounts, &vsop87NeptuneBlockSeries},
};

// No VSOP87 frequency reaches 3e6 rad per millennium, so beyond this many millennia from
// J2000 a phase could pass the vector kernels' limit.
constexpr double kBlockFormTimeLimit = 30.0;

// The block form of a series for the vector kernels, or none where the portable loop runs: a
// series not compiled in (or given with other counts), the portable path chosen, or a time far
// outside the theory.
const PlanetSeriesBlocks* blockFormFor(const PlanetSeriesTerm* terms, const PlanetSeriesCounts& counts, double T) {
    if (!(std::fabs(T) <= kBlockFormTimeLimit) || activeSeriesKernel() == SeriesKernel::Portable) return nullptr;
    for (const SeriesBlockForm& form : kBlockForms)
        if (form.terms == terms && form.counts == &counts) return form.blocks;
    return nullptr;
}

// Sum the series group by group with the vector kernel: each group's sums of A cos(phi) and
// A C sin(phi) times its power of T and the power's derivative.
void sumSeriesBlocks(const PlanetSeriesBlocks& series, double T, double* out) {
    const SeriesTermBlock* block = series.blocks;
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        double position = 0.0, rate = 0.0;
        for (int k = 0; k <= 5; ++k) {
            const int count = series.group[6 * coordinate + k];
            if (count == 0) continue;
            const SeriesSums sums = sumCosineTerms(block, count, T);
            position += sums.value * seriesWork.power[k];
            rate += sums.value * seriesWork.slope[k] - sums.rate * seriesWork.power[k];
            block += count;
        }
        out[coordinate] = position;
        out[3 + coordinate] = rate / kDaysPerMillennium;  // per millennium to per day
    }
}

}  // namespace

void evaluatePlanetSeries(const PlanetSeriesTerm* terms, const PlanetSeriesCounts& counts, double* out, double T) {
    // The same series at the bit-identical time (a NaN never matches): return the last state.
    if (T == lastSeriesResult.T && terms == lastSeriesResult.terms) {
        for (int n = 0; n < 6; ++n) out[n] = lastSeriesResult.state[n];
        return;
    }
    lastSeriesResult.T = T;
    lastSeriesResult.terms = terms;

    seriesWork.power[0] = 1.0;
    seriesWork.slope[0] = 0.0;
    seriesWork.power[1] = T;
    seriesWork.slope[1] = 1.0;
    for (int k = 2; k <= 5; ++k) {
        seriesWork.power[k] = seriesWork.power[k - 1] * T;
        seriesWork.slope[k] = k * seriesWork.power[k - 1];
    }

    // Sum the groups coordinate by coordinate, each power of T in turn; the sums run in
    // locals that stand for the elements of out.
    const PlanetSeriesTerm* term = terms;
    const PlanetSeriesBlocks* blocks = blockFormFor(terms, counts, T);
    if (blocks != nullptr) sumSeriesBlocks(*blocks, T, out);
    for (int coordinate = 0; coordinate < 3 && blocks == nullptr; ++coordinate) {
        double position = 0.0, rate = 0.0;
        for (int k = 0; k <= 5; ++k) {
            const unsigned count = counts.group[6 * coordinate + k];
            sumGroup(term, count, k, T, position, rate);
            term += count;
        }
        out[coordinate] = position;
        out[3 + coordinate] = rate / kDaysPerMillennium;  // per millennium to per day
    }

    applyMatrixToState(kVsop87ToFk5, out, out);
    for (int n = 0; n < 6; ++n) lastSeriesResult.state[n] = out[n];
}

}  // namespace qarn
