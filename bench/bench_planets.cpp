// Planet for every series body, Pluto and Ceres, uncached and from the caches, beside a plain
// evaluation of the same VSOP87 series (one sin and one cos per term, no cache) that shows what
// the library's own evaluation gains, and beside the peers ERFA eraEpv00 and the Swiss
// Ephemeris's Moshier Earth.  Planet runs on the series path that the processor allows, and
// again on the portable path.  Items per second are calls per second; after the runs a table
// gives each body's times and ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/series_kernel.h"
#include "planets/planet.h"
#include "qarn.h"
#include "ratio_report.h"

#ifdef QARN_BENCH_PEERS
#include <erfa.h>

#include "moshier_peer.h"
#endif

namespace {

// The textbook evaluation: each term's sine and cosine on their own, each group's sums times
// its power of T (the powers formed once per call), then the fixed rotation to FK5 J2000.
void plainSeries(const qarn::PlanetSeriesTerm* terms, const qarn::PlanetSeriesCounts& counts, double T, double* out) {
    const double power[6] = {1.0, T, T * T, T * T * T, T * T * T * T, T * T * T * T * T};
    double ecliptic[6] = {0, 0, 0, 0, 0, 0};
    const qarn::PlanetSeriesTerm* term = terms;
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        for (int k = 0; k <= 5; ++k) {
            double cosines = 0.0, sines = 0.0;
            const unsigned count = counts.group[6 * coordinate + k];
            for (unsigned n = 0; n < count; ++n, ++term) {
                const double phi = term->B + term->C * T;
                cosines += term->A * std::cos(phi);
                sines += term->A * term->C * std::sin(phi);
            }
            ecliptic[coordinate] += cosines * power[k];
            ecliptic[3 + coordinate] += (k > 0 ? k * cosines * power[k - 1] : 0.0) - sines * power[k];
        }
    }
    for (int c = 0; c < 3; ++c) ecliptic[3 + c] /= 365250.0;
    for (int h = 0; h < 2; ++h)
        for (int r = 0; r < 3; ++r) {
            out[3 * h + r] = 0;
            for (int c = 0; c < 3; ++c) out[3 * h + r] += qarn::kVsop87ToFk5[r][c] * ecliptic[3 * h + c];
        }
}

// The two agree to 1e-13 of the position's and of the velocity's size at a few dates.
bool agreesWithPlanet(int code) {
    const qarn::BodyEntry* body = qarn::findBody(code);
    for (double jd : {2451545.0, 2440000.5, 2470000.5, 2300000.5}) {
        TimeVector t = {jd, 0.0};
        double a[6], b[6];
        Planet(t, code, a);
        plainSeries(body->terms, *body->counts, (jd - 2451545.0) / 365250.0, b);
        for (int h = 0; h < 2; ++h) {
            const double size = std::sqrt(a[3 * h] * a[3 * h] + a[3 * h + 1] * a[3 * h + 1] + a[3 * h + 2] * a[3 * h + 2]);
            for (int k = 0; k < 3; ++k)
                if (std::fabs(a[3 * h + k] - b[3 * h + k]) > 1e-13 * size) return false;
        }
    }
    return true;
}

// A new date on every call, so that no cache can answer.
void BM_Planet(benchmark::State& state, int code, double jd) {
    TimeVector t = {jd, 0.0};
    double out[6];
    for (auto _ : state) {
        t[1] += 0.37;
        if (t[1] > 3000.0) t[1] = 0.0;
        benchmark::DoNotOptimize(Planet(t, code, out));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// As BM_Planet on the portable path (the library's term-by-term loop with the C library's sin
// and cos).
void BM_PlanetPortable(benchmark::State& state, int code, double jd) {
    const qarn::SeriesKernel saved = qarn::activeSeriesKernel();
    qarn::useSeriesKernel(qarn::SeriesKernel::Portable);
    BM_Planet(state, code, jd);
    qarn::useSeriesKernel(saved);
}

// The same date over and over: the ring cache (Sun, Earth) or the one-entry series cache.
void BM_PlanetRepeated(benchmark::State& state, int code) {
    TimeVector t = {2451545.0, 0.25};
    double out[6];
    for (auto _ : state) {
        benchmark::DoNotOptimize(Planet(t, code, out));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// Twenty dates in turn for the Earth: every call a ring-cache hit, anywhere in the ring.
void BM_PlanetEarthTwentyDates(benchmark::State& state) {
    double out[6];
    int n = 0;
    for (auto _ : state) {
        TimeVector t = {2451545.0, 1.5 * n};
        benchmark::DoNotOptimize(Planet(t, 300, out));
        benchmark::DoNotOptimize(out);
        n = (n + 1) % 20;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainSeries(benchmark::State& state, int code) {
    if (!agreesWithPlanet(code)) {
        state.SkipWithError("the plain evaluation differs from Planet by more than 1e-13 relative");
        return;
    }
    const qarn::BodyEntry* body = qarn::findBody(code);
    double days = 0.0;  // the dates of BM_Planet
    double out[6];
    for (auto _ : state) {
        days += 0.37;
        if (days > 3000.0) days = 0.0;
        plainSeries(body->terms, *body->counts, days / 365250.0, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

#ifdef QARN_BENCH_PEERS
// The peers at the dates of BM_Planet: ERFA's eraEpv00 (the Earth from a truncated VSOP2000
// series, heliocentric and barycentric) and the Swiss Ephemeris's Moshier Earth (heliocentric;
// moshier_peer.h).
void BM_EraEpv00(benchmark::State& state) {
    double days = 0.0, pvh[2][3], pvb[2][3];
    for (auto _ : state) {
        days += 0.37;
        if (days > 3000.0) days = 0.0;
        benchmark::DoNotOptimize(eraEpv00(2451545.0, days, pvh, pvb));
        benchmark::DoNotOptimize(pvh);
    }
    state.SetItemsProcessed(state.iterations());
}

#endif

struct SeriesBody {
    const char* name;
    int code;
};
const SeriesBody kSeriesBodies[] = {{"sun", 1},      {"mercury", 100}, {"venus", 200},  {"earth", 300},
                                    {"emb", 302},    {"mars", 400},    {"jupiter", 500}, {"saturn", 600},
                                    {"uranus", 700}, {"neptune", 800}};

}  // namespace

int main(int argc, char** argv) {
    for (const SeriesBody& b : kSeriesBodies) {
        benchmark::RegisterBenchmark((std::string("BM_Planet/") + b.name).c_str(), BM_Planet, b.code, 2451545.0);
        benchmark::RegisterBenchmark((std::string("BM_PlanetPortable/") + b.name).c_str(), BM_PlanetPortable, b.code,
                                     2451545.0);
        benchmark::RegisterBenchmark((std::string("BM_PlainSeries/") + b.name).c_str(), BM_PlainSeries, b.code);
    }
    benchmark::RegisterBenchmark("BM_Planet/pluto", BM_Planet, 900, 2451545.0);
    benchmark::RegisterBenchmark("BM_Planet/ceres", BM_Planet, 1000, 2451545.0);
    benchmark::RegisterBenchmark("BM_PlanetRepeated/sun_ring_cache", BM_PlanetRepeated, 1);
    benchmark::RegisterBenchmark("BM_PlanetRepeated/earth_ring_cache", BM_PlanetRepeated, 300);
    benchmark::RegisterBenchmark("BM_PlanetRepeated/mars_series_cache", BM_PlanetRepeated, 400);
    benchmark::RegisterBenchmark("BM_PlanetEarthTwentyDates", BM_PlanetEarthTwentyDates);
#ifdef QARN_BENCH_PEERS
    benchmark::RegisterBenchmark("BM_EraEpv00", BM_EraEpv00);
    benchmark::RegisterBenchmark("BM_Moshier/earth", BM_Moshier, SE_EARTH, SEFLG_HELCTR);
#endif
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nprocessor: %s; series path: %s\n", processorName().c_str(),
                qarn::seriesKernelName(qarn::activeSeriesKernel()));
    std::vector<RatioRow> rows;
    for (const SeriesBody& b : kSeriesBodies) {
        const std::string planet = std::string("BM_Planet/") + b.name, portable = std::string("BM_PlanetPortable/") + b.name,
                          plain = std::string("BM_PlainSeries/") + b.name;
        rows.push_back({b.name, {planet, portable, plain}, {{planet, plain}, {portable, plain}}});
    }
    printRatioRows(reporter, {"Planet ns", "portable ns", "plain loop ns"}, {"Planet / plain", "portable / plain"},
                   rows);
    printRatioRows(reporter, {"Planet ns", "eraEpv00 ns", "Moshier ns"}, {"Planet / eraEpv00", "Planet / Moshier"},
                   {{"earth",
                     {"BM_Planet/earth", "BM_EraEpv00", "BM_Moshier/earth"},
                     {{"BM_Planet/earth", "BM_EraEpv00"}, {"BM_Planet/earth", "BM_Moshier/earth"}}}});
    benchmark::Shutdown();
    return 0;
}
