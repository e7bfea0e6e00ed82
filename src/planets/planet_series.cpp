#include "planets/planet_series.h"

#include <cmath>

#include "core/rotation.h"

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
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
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
