// The Swiss Ephemeris's Moshier theories as a benchmark peer (libswe-dev, benchmark-only): one
// body at the dates of the Planet benchmarks (0.37 day apart from J2000.0, wrapping after 3000
// days), J2000 equator, geometric, with speeds.
#ifndef QARN_BENCH_MOSHIER_PEER_H
#define QARN_BENCH_MOSHIER_PEER_H

#include <benchmark/benchmark.h>
#include <swephexp.h>

// extraFlags: SEFLG_HELCTR for a heliocentric Earth; 0 for the geocentric Moon.
inline void BM_Moshier(benchmark::State& state, int body, int extraFlags) {
    const int flags = SEFLG_MOSEPH | SEFLG_J2000 | SEFLG_XYZ | SEFLG_TRUEPOS | SEFLG_NONUT | SEFLG_SPEED | SEFLG_ICRS |
                      SEFLG_EQUATORIAL | SEFLG_NOABERR | SEFLG_NOGDEFL | extraFlags;
    double days = 0.0, xx[6];
    char message[AS_MAXCH];
    for (auto _ : state) {
        days += 0.37;
        if (days > 3000.0) days = 0.0;
        benchmark::DoNotOptimize(swe_calc(2451545.0 + days, body, flags, xx, message));
        benchmark::DoNotOptimize(xx);
    }
    state.SetItemsProcessed(state.iterations());
}

#endif
