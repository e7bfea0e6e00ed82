// Two-body propagation and Delta T, called through the exported interface.
#include <benchmark/benchmark.h>

#include <cmath>

#include "qarn.h"

namespace {

const double kMuSun = 2.959122082855911e-4;  // AU^3/day^2

void BM_UniVar(benchmark::State& state, const double* elements, double dt) {
    double start[6], out[6];
    Posvel(elements, start, kMuSun);
    double t = dt;
    for (auto _ : state) {
        UniVar(t, 0.0, kMuSun, start, out);
        benchmark::DoNotOptimize(out);
        t += 0.37;  // a new date every call
    }
    state.SetItemsProcessed(state.iterations());
}

const double kEllipse[6] = {2.77, 0.0785, 0.1849, 1.4017, 1.2838, 2.1};
const double kComet[6] = {17.8, 0.967, 2.83, 1.0, 1.9, 0.1};
const double kHyperbola[6] = {-1.2, 1.8, 0.7, 0.3, 0.2, 0.4};
BENCHMARK_CAPTURE(BM_UniVar, short_arc_ellipse, kEllipse, 10.0);
BENCHMARK_CAPTURE(BM_UniVar, years_ellipse, kEllipse, 3000.0);
BENCHMARK_CAPTURE(BM_UniVar, comet, kComet, 500.0);
BENCHMARK_CAPTURE(BM_UniVar, hyperbola, kHyperbola, 300.0);

void BM_PosvelClassel(benchmark::State& state) {
    double s[6], el[8];
    double elements[6] = {2.77, 0.0785, 0.1849, 1.4017, 1.2838, 2.1};
    for (auto _ : state) {
        elements[5] += 0.001;
        Posvel(elements, s, kMuSun);
        Classel(s, el, kMuSun);
        benchmark::DoNotOptimize(el);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PosvelClassel);

void BM_NewDT(benchmark::State& state) {
    double jd = 2312752.5;
    double sum = 0;
    for (auto _ : state) {
        sum += newDT(jd);
        jd += 137.77;  // walks across the whole table
        if (jd > 2456658.5) jd -= 2456658.5 - 2312752.5;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewDT);

}  // namespace
