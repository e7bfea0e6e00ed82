// The satellite theories: one call of each export per satellite group, a new date on every call.
// Items per second are calls per second.  The outer satellites of Jupiter are set beside a plain
// loop over the same terms, read from the library's tables.
#include <benchmark/benchmark.h>

#include <cmath>

#include "qarn.h"
#include "satellites/jupiter_faint.h"

namespace {

// The date steps by 0.37 day and wraps after about eight years, as in the other benchmarks.
struct Dates {
    double t = 0.0;
    double next() {
        t += 0.37;
        if (t > 3000.0) t = 0.0;
        return t;
    }
};

void BM_JupiterSat(benchmark::State& state) {
    const int satellite = static_cast<int>(state.range(0));
    Dates dates;
    double out[6];
    for (auto _ : state) {
        JupiterSat(8544.5 + dates.next(), satellite, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MarsSat(benchmark::State& state) {
    const int satellite = static_cast<int>(state.range(0));
    Dates dates;
    double out[6];
    for (auto _ : state) {
        MarsSat(dates.next(), satellite, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SaturnSat(benchmark::State& state) {
    const int satellite = static_cast<int>(state.range(0));
    Dates dates;
    double out[6];
    for (auto _ : state) {
        const double t = 7305.0 + dates.next();
        SaturnSat(t, t - 7305.0, satellite, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_UranusSat(benchmark::State& state) {
    const int satellite = static_cast<int>(state.range(0));
    Dates dates;
    double out[6];
    for (auto _ : state) {
        UranusSat(7305.5 + dates.next(), satellite, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_JupiterFaint(benchmark::State& state) {
    const int satellite = static_cast<int>(state.range(0));
    Dates dates;
    double out[6];
    for (auto _ : state) {
        JupiterFaint(2451545.0 + dates.next(), satellite, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor of JupiterFaint: a plain loop of one sine and one cosine times two amplitudes over
// as many terms as the interval of J2000.0 holds (Arg: satellite), at the same dates.
void BM_FaintPlainTermLoop(benchmark::State& state) {
    const int satellite = static_cast<int>(state.range(0));
    int global = 0;
    for (int k = 0; k < satellite; ++k) global += qarn::faintSatelliteSpans[k].intervals;
    global += static_cast<int>((2451545.0 - qarn::kFaintSpanStart) / qarn::faintSatelliteSpans[satellite].length);
    const qarn::FaintIntervalIndex& index = qarn::faintIntervalIndexes[global];
    int terms = 0;
    for (int k = 0; k < 9; ++k) terms += index.count[k];
    const qarn::FaintSeriesTerm* amplitudes = qarn::faintSeriesTerms + index.first;
    const double* frequencies = qarn::faintSeriesFrequencies + index.first;
    Dates dates;
    for (auto _ : state) {
        const double tau = 100.0 + dates.next();
        double sum = 0.0, rate = 0.0;
        for (int k = 0; k < terms; ++k) {
            const double c = std::cos(frequencies[k] * tau), s = std::sin(frequencies[k] * tau);
            sum += amplitudes[k].a * c + amplitudes[k].b * s;
            rate += frequencies[k] * (amplitudes[k].b * c - amplitudes[k].a * s);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(rate);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["terms"] = terms;
}

// Io and Callisto (the shortest and the longest series), Phobos and Deimos, Mimas (the inner
// group), Titan, Hyperion (its own series) and Iapetus, Miranda and Oberon.
BENCHMARK(BM_JupiterSat)->Arg(1)->Arg(4);
BENCHMARK(BM_MarsSat)->Arg(1)->Arg(2);
BENCHMARK(BM_SaturnSat)->Arg(1)->Arg(6)->Arg(7)->Arg(8);
BENCHMARK(BM_UranusSat)->Arg(1)->Arg(5);
BENCHMARK(BM_JupiterFaint)->DenseRange(0, 3);
BENCHMARK(BM_FaintPlainTermLoop)->DenseRange(0, 3);

}  // namespace
