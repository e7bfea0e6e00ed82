// Nutation, precession and the FK5-to-true-of-date conversion, called through the exported
// interface, beside ERFA's functions of the same models on the same dates: eraNut80 (the IAU
// 1980 series), eraNut00a (IAU 2000A, the nutation that followed the IERS (1996) model),
// eraPmat76 (the IAU 1976 precession matrix) and eraPnm80 (IAU 1976 precession times IAU 1980
// nutation).  Items per second are calls per second.
//
// The two sides do not do the same work to the last operation: IAUnutation and IERSnutation
// return the rates of dpsi and deps as well, which ERFA's functions do not compute, and
// FK5toTrueExIAU turns a state by its matrix where eraPnm80 stops at the matrix.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>

#include "qarn.h"

namespace {

const double kJ2000 = 2451545.0;
const double kMicroarcsecond = 4.84813681109536e-12;  // radians

// The dates of every benchmark here: J2000 plus 0.37 days more on each call, back to J2000
// after 3000 days.  The two parts go to ERFA unchanged.
inline void nextDate(double& days) {
    days += 0.37;
    if (days > 3000.0) days = 0.0;
}

// IAUnutation and eraNut80 sum the same 106 terms with different fundamental arguments (Simon et
// al. 1994 against IAU 1980); they agree within 45 uas over 1900-2100.  A check that the two
// sides of the ratio compute the same quantity.
bool iauAgreesWithNut80() {
    for (double days : {-36525.0, 0.0, 1234.5, 36525.0}) {
        TimeVector t = {kJ2000, days};
        double n[4], dpsi, deps;
        IAUnutation(t, n);
        eraNut80(kJ2000, days, &dpsi, &deps);
        if (!(std::fabs(n[0] - dpsi) < 45 * kMicroarcsecond && std::fabs(n[1] - deps) < 20 * kMicroarcsecond))
            return false;
    }
    return true;
}

// A new date on every call, so that the one-entry cache never answers.
void BM_Nutation(benchmark::State& state, void (*nutation)(TimeVector&, double*)) {
    TimeVector t = {kJ2000, 0.0};
    double out[4];
    for (auto _ : state) {
        nextDate(t[1]);
        nutation(t, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same date over and over: every call after the first is answered from the cache.
void BM_NutationRepeated(benchmark::State& state, void (*nutation)(TimeVector&, double*)) {
    TimeVector t = {kJ2000, 0.25};
    double out[4];
    for (auto _ : state) {
        nutation(t, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EraNutation(benchmark::State& state, void (*nutation)(double, double, double*, double*)) {
    if (!iauAgreesWithNut80()) {
        state.SkipWithError("IAUnutation and eraNut80 differ by more than 45 uas");
        return;
    }
    double days = 0.0;
    double dpsi, deps;
    for (auto _ : state) {
        nextDate(days);
        nutation(kJ2000, days, &dpsi, &deps);
        benchmark::DoNotOptimize(dpsi);
        benchmark::DoNotOptimize(deps);
    }
    state.SetItemsProcessed(state.iterations());
}

// The equatorial precession matrix from J2000 to a new date on every call.
void BM_IAUequaPre(benchmark::State& state) {
    TimeVector t0 = {kJ2000, 0.0}, t1 = {kJ2000, 0.0};
    double m[3][3];
    for (auto _ : state) {
        nextDate(t1[1]);
        IAUequaPre(t0, t1, m);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EraMatrix(benchmark::State& state, void (*matrix)(double, double, double[3][3])) {
    double days = 0.0;
    double m[3][3];
    for (auto _ : state) {
        nextDate(days);
        matrix(kJ2000, days, m);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
}

// A state from FK5 J2000 to the true equator of a new date on every call: the nutation is
// computed afresh each time.
void BM_FK5toTrue(benchmark::State& state, void (*convert)(TimeVector&, double*, double*)) {
    TimeVector t = {kJ2000, 0.0};
    double in[6] = {0.3, -0.9, 0.4, 0.01, 0.002, -0.003}, out[6];
    for (auto _ : state) {
        nextDate(t[1]);
        convert(t, in, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_Nutation, IAUnutation, IAUnutation);
BENCHMARK_CAPTURE(BM_NutationRepeated, IAUnutation_cached, IAUnutation);
BENCHMARK_CAPTURE(BM_EraNutation, eraNut80, eraNut80);
BENCHMARK_CAPTURE(BM_Nutation, IERSnutation, IERSnutation);
BENCHMARK_CAPTURE(BM_NutationRepeated, IERSnutation_cached, IERSnutation);
BENCHMARK_CAPTURE(BM_EraNutation, eraNut00a, eraNut00a);

BENCHMARK(BM_IAUequaPre);
BENCHMARK_CAPTURE(BM_EraMatrix, eraPmat76, eraPmat76);

BENCHMARK_CAPTURE(BM_FK5toTrue, FK5toTrueExIAU, FK5toTrueExIAU);
BENCHMARK_CAPTURE(BM_EraMatrix, eraPnm80, eraPnm80);
BENCHMARK_CAPTURE(BM_FK5toTrue, FK5toTrueExIERS, FK5toTrueExIERS);

}  // namespace
