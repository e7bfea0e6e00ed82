// Planet for every series body, Pluto and Ceres, uncached and from the caches, beside a plain
// evaluation of the same VSOP87 series (one sin and one cos per term, no cache) that shows what
// the library's own evaluation gains.  Items per second are calls per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "planets/planet.h"
#include "qarn.h"

#ifdef QARN_BENCH_PEERS
#include <erfa.h>

#include "moshier_peer.h"
#endif

namespace {

// The textbook evaluation: each term's sine and cosine on their own, the rates summed with
// their power of T, then the fixed rotation to FK5 J2000.
void plainSeries(const qarn::PlanetSeriesTerm* terms, const qarn::PlanetSeriesCounts& counts, double T, double* out) {
    double ecliptic[6] = {0, 0, 0, 0, 0, 0};
    const qarn::PlanetSeriesTerm* term = terms;
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        for (int k = 0; k <= 5; ++k) {
            const unsigned count = counts.group[6 * coordinate + k];
            for (unsigned n = 0; n < count; ++n, ++term) {
                const double phi = term->B + term->C * T;
                ecliptic[coordinate] += term->A * std::cos(phi) * std::pow(T, k);
                double rate = -term->A * term->C * std::sin(phi) * std::pow(T, k);
                if (k > 0) rate += term->A * std::cos(phi) * k * std::pow(T, k - 1);
                ecliptic[3 + coordinate] += rate;
            }
        }
    }
    for (int c = 0; c < 3; ++c) ecliptic[3 + c] /= 365250.0;
    for (int h = 0; h < 2; ++h)
        for (int r = 0; r < 3; ++r) {
            out[3 * h + r] = 0;
            for (int c = 0; c < 3; ++c) out[3 * h + r] += qarn::kVsop87ToFk5[r][c] * ecliptic[3 * h + c];
        }
}

// The two agree to 1e-15 of the position's and of the velocity's size at a few dates.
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
                if (std::fabs(a[3 * h + k] - b[3 * h + k]) > 1e-15 * size) return false;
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
        state.SkipWithError("the plain evaluation differs from Planet by more than 1e-15 relative");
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

BENCHMARK(BM_EraEpv00);
BENCHMARK_CAPTURE(BM_Moshier, earth, SE_EARTH, SEFLG_HELCTR);
#endif

BENCHMARK_CAPTURE(BM_Planet, sun, 1, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, mercury, 100, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, venus, 200, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, earth, 300, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, emb, 302, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, mars, 400, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, jupiter, 500, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, saturn, 600, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, uranus, 700, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, neptune, 800, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, pluto, 900, 2451545.0);
BENCHMARK_CAPTURE(BM_Planet, ceres, 1000, 2451545.0);

BENCHMARK_CAPTURE(BM_PlanetRepeated, sun_ring_cache, 1);
BENCHMARK_CAPTURE(BM_PlanetRepeated, earth_ring_cache, 300);
BENCHMARK_CAPTURE(BM_PlanetRepeated, mars_series_cache, 400);
BENCHMARK(BM_PlanetEarthTwentyDates);

BENCHMARK_CAPTURE(BM_PlainSeries, sun, 1);
BENCHMARK_CAPTURE(BM_PlainSeries, mercury, 100);
BENCHMARK_CAPTURE(BM_PlainSeries, venus, 200);
BENCHMARK_CAPTURE(BM_PlainSeries, earth, 300);
BENCHMARK_CAPTURE(BM_PlainSeries, emb, 302);
BENCHMARK_CAPTURE(BM_PlainSeries, mars, 400);
BENCHMARK_CAPTURE(BM_PlainSeries, jupiter, 500);
BENCHMARK_CAPTURE(BM_PlainSeries, saturn, 600);
BENCHMARK_CAPTURE(BM_PlainSeries, uranus, 700);
BENCHMARK_CAPTURE(BM_PlainSeries, neptune, 800);

}  // namespace
