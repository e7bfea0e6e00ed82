// Apparent places: qarn_apparent_place from the theories and from a DE405 file, beside the
// Swiss Ephemeris's apparent places of date (with speeds) from its Moshier theories and from the
// same DE405 file; and a chart, the apparent places of the Sun, the Moon, the planets and Pluto
// at one date (qarn_apparent_places against ten calls of swe_calc at the same date, which keeps
// the Earth and the Sun of that date for the later calls).  A new date on every iteration, so
// that no cache carries from one to the next.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "qarn.h"
#include "qarn_c.h"
#include "ratio_report.h"

#ifdef QARN_BENCH_PEERS
#include <swephexp.h>
#endif

namespace {

struct Body {
    const char* name;
    int code, swe;
};
const Body kBodies[] = {{"sun", 1, 0}, {"moon", 301, 1}, {"mars", 400, 4}, {"jupiter", 500, 5}, {"neptune", 800, 8}};

const double kFirstJd = 2451545.0, kLastJd = 2458000.0;  // inside the DE405 excerpt

void BM_Place(benchmark::State& state, int code, int options) {
    double jd = kFirstJd, place[QARN_PLACE_VALUES];
    for (auto _ : state) {
        jd += 0.37;
        if (jd > kLastJd) jd = kFirstJd;
        if (qarn_apparent_place(jd, 0.0, code, options, place) != QARN_OK) {
            state.SkipWithError(qarn_last_error());
            return;
        }
        benchmark::DoNotOptimize(place);
    }
    state.SetItemsProcessed(state.iterations());
}

const int kChartBodies[] = {1, 301, 100, 200, 400, 500, 600, 700, 800, 900};
const int kChartSwiss[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // SE_SUN .. SE_PLUTO
constexpr int kChartCount = 10;

void BM_Chart(benchmark::State& state, int options) {
    double jd = kFirstJd, places[kChartCount * QARN_PLACE_VALUES];
    for (auto _ : state) {
        jd += 0.37;
        if (jd > kLastJd) jd = kFirstJd;
        if (qarn_apparent_places(jd, 0.0, kChartBodies, kChartCount, options, places, nullptr) != QARN_OK) {
            state.SkipWithError(qarn_last_error());
            return;
        }
        benchmark::DoNotOptimize(places);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same ten places, one call each.
void BM_ChartOneByOne(benchmark::State& state, int options) {
    double jd = kFirstJd, places[kChartCount * QARN_PLACE_VALUES];
    for (auto _ : state) {
        jd += 0.37;
        if (jd > kLastJd) jd = kFirstJd;
        for (int k = 0; k < kChartCount; ++k)
            if (qarn_apparent_place(jd, 0.0, kChartBodies[k], options, places + k * QARN_PLACE_VALUES) != QARN_OK) {
                state.SkipWithError(qarn_last_error());
                return;
            }
        benchmark::DoNotOptimize(places);
    }
    state.SetItemsProcessed(state.iterations());
}

#ifdef QARN_BENCH_PEERS
void BM_SwissChart(benchmark::State& state, int flags) {
    double jd = kFirstJd, out[kChartCount][6];
    char message[AS_MAXCH];
    for (auto _ : state) {
        jd += 0.37;
        if (jd > kLastJd) jd = kFirstJd;
        for (int k = 0; k < kChartCount; ++k) {
            const int used = swe_calc(jd, kChartSwiss[k], flags | SEFLG_EQUATORIAL | SEFLG_SPEED, out[k], message);
            if (used < 0 || (used & flags) != flags) {
                state.SkipWithError(message);
                return;
            }
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Swiss(benchmark::State& state, int body, int flags) {
    double jd = kFirstJd, out[6];
    char message[AS_MAXCH];
    for (auto _ : state) {
        jd += 0.37;
        if (jd > kLastJd) jd = kFirstJd;
        const int used = swe_calc(jd, body, flags | SEFLG_EQUATORIAL | SEFLG_SPEED, out, message);
        if (used < 0 || (used & flags) != flags) {
            state.SkipWithError(message);
            return;
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = QARN_DATA_DIR "/jpl";
    const bool jpl = !JPLopen((folder + "/UNIX.405").c_str());
    if (!jpl) std::printf("no DE405 file in %s: the JPL cases are skipped\n", folder.c_str());
#ifdef QARN_BENCH_PEERS
    swe_set_ephe_path(const_cast<char*>(folder.c_str()));
    swe_set_jpl_file(const_cast<char*>("UNIX.405"));
#endif
    for (const Body& b : kBodies) {
        const std::string name = b.name;
        benchmark::RegisterBenchmark(("BM_Place/" + name).c_str(), BM_Place, b.code, int(QARN_PLACE_APPARENT));
        benchmark::RegisterBenchmark(("BM_PlaceAstrometric/" + name).c_str(), BM_Place, b.code,
                                     int(QARN_PLACE_ASTROMETRIC));
        if (jpl) benchmark::RegisterBenchmark(("BM_PlaceJpl/" + name).c_str(), BM_Place, b.code, int(QARN_PLACE_JPL));
#ifdef QARN_BENCH_PEERS
        benchmark::RegisterBenchmark(("BM_SwissMoshier/" + name).c_str(), BM_Swiss, b.swe, SEFLG_MOSEPH);
        if (jpl) benchmark::RegisterBenchmark(("BM_SwissJpl/" + name).c_str(), BM_Swiss, b.swe, SEFLG_JPLEPH);
#endif
    }
    benchmark::RegisterBenchmark("BM_Chart/theories", BM_Chart, int(QARN_PLACE_APPARENT));
    benchmark::RegisterBenchmark("BM_ChartOneByOne/theories", BM_ChartOneByOne, int(QARN_PLACE_APPARENT));
    if (jpl) benchmark::RegisterBenchmark("BM_Chart/de405", BM_Chart, int(QARN_PLACE_JPL));
#ifdef QARN_BENCH_PEERS
    benchmark::RegisterBenchmark("BM_SwissChart/moshier", BM_SwissChart, SEFLG_MOSEPH);
    if (jpl) benchmark::RegisterBenchmark("BM_SwissChart/de405", BM_SwissChart, SEFLG_JPLEPH);
#endif
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nprocessor: %s\n", processorName().c_str());
    std::vector<RatioRow> rows;
    for (const Body& b : kBodies) {
        const std::string n = b.name;
        rows.push_back({n,
                        {"BM_Place/" + n, "BM_SwissMoshier/" + n, "BM_PlaceJpl/" + n, "BM_SwissJpl/" + n},
                        {{"BM_Place/" + n, "BM_SwissMoshier/" + n}, {"BM_PlaceJpl/" + n, "BM_SwissJpl/" + n}}});
    }
    rows.push_back({"chart of 10",
                    {"BM_Chart/theories", "BM_SwissChart/moshier", "BM_Chart/de405", "BM_SwissChart/de405"},
                    {{"BM_Chart/theories", "BM_SwissChart/moshier"}, {"BM_Chart/de405", "BM_SwissChart/de405"}}});
    rows.push_back({"10 one by one",
                    {"BM_ChartOneByOne/theories", "BM_SwissChart/moshier"},
                    {{"BM_ChartOneByOne/theories", "BM_SwissChart/moshier"}}});
    printRatioRows(reporter, {"theories ns", "Moshier ns", "DE405 ns", "Swiss DE405 ns"},
                   {"theories / Moshier", "DE405 / Swiss"}, rows);
    benchmark::Shutdown();
    return 0;
}
