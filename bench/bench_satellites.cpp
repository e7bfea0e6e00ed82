// The satellite theories: one call of each export per satellite group, a new date on every call.
// Items per second are calls per second.
#include <benchmark/benchmark.h>

#include "qarn.h"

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

// Io and Callisto (the shortest and the longest series), Phobos and Deimos, Mimas (the inner
// group), Titan, Hyperion (its own series) and Iapetus, Miranda and Oberon.
BENCHMARK(BM_JupiterSat)->Arg(1)->Arg(4);
BENCHMARK(BM_MarsSat)->Arg(1)->Arg(2);
BENCHMARK(BM_SaturnSat)->Arg(1)->Arg(6)->Arg(7)->Arg(8);
BENCHMARK(BM_UranusSat)->Arg(1)->Arg(5);

}  // namespace
