// Nutation, precession and the FK5-to-true-of-date conversion, called through the exported
// interface, beside ERFA's functions of the same models on the same dates: eraNut80 (the IAU
// 1980 series), eraNut00a (IAU 2000A, the nutation that followed the IERS (1996) model),
// eraNut06a (IAU 2000A with the IAU 2006 adjustments), eraPmat76 (the IAU 1976 precession
// matrix), eraPnm80 (IAU 1976 precession times IAU 1980 nutation), eraPnm06a (the IAU 2006/2000A
// bias-precession-nutation matrix) and eraGst06a (Greenwich apparent sidereal time, IAU
// 2006/2000A; CIO based where the library's is equinox based, the same number within a
// microarcsecond).  The IAU 2006/2000A functions are the library's internal ones.  Items
// per second are calls per second; after the runs, rows of the ratios to ERFA, on the path in
// use and on the portable path.
//
// The two sides do not do the same work to the last operation: the library's nutations return
// the rates of dpsi and deps as well, which ERFA's functions do not compute, and
// FK5toTrueExIAU turns a state by its matrix where eraPnm80 stops at the matrix.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>

#include "core/series_kernel.h"
#include "earth/iau2006.h"
#include "earth/sidereal.h"
#include "qarn.h"
#include "ratio_report.h"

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

// The library's IAU 2000A nutation and eraNut00a sum the same terms with the same arguments:
// they agree to 1e-4 uas; 1 uas here.
bool iau2000aAgreesWithNut00a() {
    for (double days : {-36525.0, 0.0, 1234.5, 36525.0}) {
        double n[4], dpsi, deps;
        qarn::iau2000aNutation(kJ2000, days, n);
        eraNut00a(kJ2000, days, &dpsi, &deps);
        if (!(std::fabs(n[0] - dpsi) < kMicroarcsecond && std::fabs(n[1] - deps) < kMicroarcsecond)) return false;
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

// The IAU 2000A nutation (or its IAU 2006 form) with its rates, a new date on every call.
void BM_Iau2000a(benchmark::State& state, void (*nutation)(double, double, double*)) {
    if (!iau2000aAgreesWithNut00a()) {
        state.SkipWithError("the IAU 2000A nutation and eraNut00a differ by more than 1 uas");
        return;
    }
    double days = 0.0;
    double out[4];
    for (auto _ : state) {
        nextDate(days);
        nutation(kJ2000, days, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// Any of the above on the portable path (term by term, the C library's sin and cos).
template <typename Function>
void onThePortablePath(benchmark::State& state, void (*bench)(benchmark::State&, Function), Function nutation) {
    const qarn::SeriesKernel saved = qarn::activeSeriesKernel();
    qarn::useSeriesKernel(qarn::SeriesKernel::Portable);
    bench(state, nutation);
    qarn::useSeriesKernel(saved);
}

void BM_NutationPortable(benchmark::State& state, void (*nutation)(TimeVector&, double*)) {
    onThePortablePath(state, BM_Nutation, nutation);
}

void BM_Iau2000aPortable(benchmark::State& state, void (*nutation)(double, double, double*)) {
    onThePortablePath(state, BM_Iau2000a, nutation);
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
BENCHMARK_CAPTURE(BM_NutationPortable, IAUnutation, IAUnutation);
BENCHMARK_CAPTURE(BM_NutationRepeated, IAUnutation_cached, IAUnutation);
BENCHMARK_CAPTURE(BM_EraNutation, eraNut80, eraNut80);
BENCHMARK_CAPTURE(BM_Nutation, IERSnutation, IERSnutation);
BENCHMARK_CAPTURE(BM_NutationPortable, IERSnutation, IERSnutation);
BENCHMARK_CAPTURE(BM_NutationRepeated, IERSnutation_cached, IERSnutation);
BENCHMARK_CAPTURE(BM_EraNutation, eraNut00a, eraNut00a);
BENCHMARK_CAPTURE(BM_Iau2000a, iau2000aNutation, qarn::iau2000aNutation);
BENCHMARK_CAPTURE(BM_Iau2000aPortable, iau2000aNutation, qarn::iau2000aNutation);
BENCHMARK_CAPTURE(BM_Iau2000a, iau2006Nutation, qarn::iau2006Nutation);
BENCHMARK_CAPTURE(BM_Iau2000aPortable, iau2006Nutation, qarn::iau2006Nutation);
BENCHMARK_CAPTURE(BM_EraNutation, eraNut06a, eraNut06a);

BENCHMARK(BM_IAUequaPre);
BENCHMARK_CAPTURE(BM_EraMatrix, eraPmat76, eraPmat76);

BENCHMARK_CAPTURE(BM_FK5toTrue, FK5toTrueExIAU, FK5toTrueExIAU);
BENCHMARK_CAPTURE(BM_EraMatrix, eraPnm80, eraPnm80);
BENCHMARK_CAPTURE(BM_FK5toTrue, FK5toTrueExIERS, FK5toTrueExIERS);

// The bias-precession-nutation matrix of IAU 2006/2000A at a new date on every call.
void BM_NpbMatrix(benchmark::State& state) {
    double days = 0.0;
    double m[3][3];
    for (auto _ : state) {
        nextDate(days);
        qarn::iau2006NpbMatrix(kJ2000, days, 0.0, 0.0, m);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NpbMatrix);
BENCHMARK_CAPTURE(BM_EraMatrix, eraPnm06a, eraPnm06a);

// Greenwich apparent sidereal time, IAU 2006/2000A, UT1 and TT the same numbers (as the
// formulas go, the 69 s between them change nothing of the cost).
void BM_Gast(benchmark::State& state) {
    double days = 0.0;
    for (auto _ : state) {
        nextDate(days);
        benchmark::DoNotOptimize(qarn::greenwichApparentSiderealTime2006(kJ2000, days, kJ2000, days));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Gast);

void BM_EraGst06a(benchmark::State& state) {
    double days = 0.0;
    for (auto _ : state) {
        nextDate(days);
        benchmark::DoNotOptimize(eraGst06a(kJ2000, days, kJ2000, days));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EraGst06a);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nprocessor: %s; series path: %s\n", processorName().c_str(),
                qarn::seriesKernelName(qarn::activeSeriesKernel()));
    // The IERS (1996) model has no ERFA counterpart: eraNut00a, the model that followed it,
    // with half again as many terms, stands beside it.
    auto row = [](const char* label, const std::string& ours, const std::string& erfa) {
        const std::string fast = "BM_Nutation/" + ours, portable = "BM_NutationPortable/" + ours;
        return RatioRow{label, {fast, portable, erfa}, {{fast, erfa}, {portable, erfa}}};
    };
    auto row2000 = [](const char* label, const std::string& ours, const std::string& erfa) {
        const std::string fast = "BM_Iau2000a/" + ours, portable = "BM_Iau2000aPortable/" + ours;
        return RatioRow{label, {fast, portable, erfa}, {{fast, erfa}, {portable, erfa}}};
    };
    printRatioRows(reporter, {"Qarn ns", "portable ns", "ERFA ns"}, {"Qarn / ERFA", "portable / ERFA"},
                   {row("IAU 1980", "IAUnutation", "BM_EraNutation/eraNut80"),
                    row("IERS 1996", "IERSnutation", "BM_EraNutation/eraNut00a"),
                    row2000("IAU 2000A", "iau2000aNutation", "BM_EraNutation/eraNut00a"),
                    row2000("IAU 2006", "iau2006Nutation", "BM_EraNutation/eraNut06a"),
                    RatioRow{"NPB matrix", {"BM_NpbMatrix", "", "BM_EraMatrix/eraPnm06a"},
                             {{"BM_NpbMatrix", "BM_EraMatrix/eraPnm06a"}}},
                    RatioRow{"GAST", {"BM_Gast", "", "BM_EraGst06a"}, {{"BM_Gast", "BM_EraGst06a"}}}});
    benchmark::Shutdown();
    return 0;
}
