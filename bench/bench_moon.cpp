// The Moon: Planet(code 301) uncached and from its ring cache, MoonOrbit and librate, beside a
// plain evaluation of the same 10172 ELP2000-82B terms (one sin and one cos per term, no
// cache) that shows what the library's own evaluation gains, and beside the Swiss Ephemeris's
// Moshier Moon.  Planet runs on the series path that the processor allows, and again on the
// portable path.  Items per second are calls per second; a table of ratios follows the runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/series_kernel.h"
#include "planets/lunar_theory.h"
#include "qarn.h"
#include "ratio_report.h"

#ifdef QARN_BENCH_PEERS
#include "moshier_peer.h"
#endif

namespace {

using qarn::kArcsecond;

// Sums of one coordinate: position terms and rate terms (per century).
struct PlainSums {
    double position = 0.0;
    double rate = 0.0;
};

// The textbook evaluation of the theory: each term's argument formed on its own and its sine
// and cosine taken separately, the series closed to the rectangular state in AU and AU/day on
// the equator of FK5 J2000.
void plainLunarTheory(const qarn::LunarTheoryTables& tables, double T, double* out) {
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;

    // D, l', l, F: full polynomials for the main problem, linear parts for the rest.
    double full[4], fullRate[4], linear[4], linearRate[4];
    for (int k = 0; k < 4; ++k) {
        const double* c = qarn::kLunarArgumentPolynomials[qarn::kD + k];
        full[k] = c[0] + c[1] * T + c[2] * T2 + c[3] * T3 + c[4] * T4;
        fullRate[k] = c[1] + 2.0 * c[2] * T + 3.0 * c[3] * T2 + 4.0 * c[4] * T3;
        linear[k] = c[0] + c[1] * T;
        linearRate[k] = c[1];
    }
    // zeta: W1 referred to the mean equinox of date, the precession constant 5029.0966"/cy
    // added to its rate.
    const double* w1 = qarn::kLunarArgumentPolynomials[qarn::kW1];
    const double zetaRate = w1[1] + 5029.0966 * kArcsecond;
    const double zeta = w1[0] + zetaRate * T;

    double position[3] = {0, 0, 0}, rate[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        // The main problem: A sin (V, U) or A cos (r).
        const qarn::LunarMainSeries& main = tables.main[c];
        for (int n = 0; n < main.count; ++n) {
            const std::int32_t* i = main.terms[n].multiplier;
            double theta = 0.0, thetaRate = 0.0;
            for (int k = 0; k < 4; ++k) {
                theta += i[k] * full[k];
                thetaRate += i[k] * fullRate[k];
            }
            const double A = main.amplitudes[n];
            if (c == 2) {
                position[c] += A * std::cos(theta);
                rate[c] -= A * std::sin(theta) * thetaRate;
            } else {
                position[c] += A * std::sin(theta);
                rate[c] += A * std::cos(theta) * thetaRate;
            }
        }

        // The series in zeta, times T^0, T^1, T^2.
        for (int power = 0; power < 3; ++power) {
            const qarn::LunarArgumentSeries& series = tables.zeta[power][c];
            PlainSums s;
            for (int n = 0; n < series.count; ++n) {
                const std::int32_t* i = series.terms[n].multiplier;
                const qarn::LunarArgumentCoefficients& k = series.coefficients[n];
                double theta = k.phase + i[0] * zeta, thetaRate = i[0] * zetaRate;
                for (int d = 0; d < 4; ++d) {
                    theta += i[1 + d] * linear[d];
                    thetaRate += i[1 + d] * linearRate[d];
                }
                s.position += k.amplitude * std::sin(theta);
                s.rate += k.amplitude * std::cos(theta) * thetaRate;
            }
            const double Tp = power == 0 ? 1.0 : power == 1 ? T : T2;
            const double TpRate = power == 0 ? 0.0 : power == 1 ? 1.0 : 2.0 * T;
            position[c] += Tp * s.position;
            rate[c] += TpRate * s.position + Tp * s.rate;
        }

        // The planetary perturbations A sin(phi + nu T), then the same tables times T.
        for (int times = 0; times < 2; ++times) {
            for (int table = 0; table < 2; ++table) {
                const qarn::LunarPlanetarySeries& series =
                    times == 0 ? tables.planetary[table][c] : tables.planetaryT[table][c];
                PlainSums s;
                for (int n = 0; n < series.count; ++n) {
                    const qarn::LunarPlanetaryTerm& term = series.terms[n];
                    const double theta = term.phase + term.frequency * T;
                    s.position += term.amplitude * std::sin(theta);
                    s.rate += term.amplitude * term.frequency * std::cos(theta);
                }
                if (times == 0) {
                    position[c] += s.position;
                    rate[c] += s.rate;
                } else {
                    position[c] += T * s.position;
                    rate[c] += s.position + T * s.rate;
                }
            }
        }
    }

    // Longitude from W1, arcseconds to radians, the distance to the DE200 semi-major axis.
    const double distanceScale = 384747.9806448954 / 384747.9806743165;
    const double V = w1[0] + w1[1] * T + w1[2] * T2 + w1[3] * T3 + w1[4] * T4 + position[0] * kArcsecond;
    const double Vrate = w1[1] + 2.0 * w1[2] * T + 3.0 * w1[3] * T2 + 4.0 * w1[4] * T3 + rate[0] * kArcsecond;
    const double U = position[1] * kArcsecond, Urate = rate[1] * kArcsecond;
    const double r = position[2] * distanceScale, rRate = rate[2] * distanceScale;

    // Spherical to rectangular on the mean ecliptic of date.
    const double cosU = std::cos(U), sinU = std::sin(U), cosV = std::cos(V), sinV = std::sin(V);
    double state[6];
    state[0] = r * cosU * cosV;
    state[1] = r * cosU * sinV;
    state[2] = r * sinU;
    state[3] = rRate * cosU * cosV - r * sinU * Urate * cosV - r * cosU * sinV * Vrate;
    state[4] = rRate * cosU * sinV - r * sinU * Urate * sinV + r * cosU * cosV * Vrate;
    state[5] = rRate * sinU + r * cosU * Urate;

    // Laskar's P and Q: the mean ecliptic of date to the ecliptic of J2000.
    const double P = 1.0180391e-5 * T + 4.7020439e-7 * T2 - 5.417367e-10 * T3 - 2.507948e-12 * T4 +
                     4.63486e-15 * T4 * T;
    const double Q = -1.13469002e-4 * T + 1.2372674e-7 * T2 + 1.265417e-9 * T3 - 1.371808e-12 * T4 -
                     3.20334e-15 * T4 * T;
    const double s = std::sqrt(1.0 - P * P - Q * Q);
    const double toJ2000[3][3] = {
        {1.0 - 2.0 * P * P, 2.0 * P * Q, 2.0 * P * s},
        {2.0 * P * Q, 1.0 - 2.0 * Q * Q, -2.0 * Q * s},
        {-2.0 * P * s, 2.0 * Q * s, 1.0 - 2.0 * P * P - 2.0 * Q * Q},
    };
    // The ecliptic of J2000 of the theory to the equator of FK5 J2000.
    const double toFk5[3][3] = {
        {1.0, 0.000000437913, -0.00000018985859},
        {-0.000000477299, 0.917482137607, -0.397776981701},
        {0.0, 0.397776981701, 0.917482137607},
    };
    double ecliptic[6];
    for (int h = 0; h < 6; h += 3)
        for (int row = 0; row < 3; ++row)
            ecliptic[h + row] =
                toJ2000[row][0] * state[h] + toJ2000[row][1] * state[h + 1] + toJ2000[row][2] * state[h + 2];
    for (int k = 3; k < 6; ++k) ecliptic[k] /= 36525.0;
    for (int h = 0; h < 6; h += 3)
        for (int row = 0; row < 3; ++row)
            out[h + row] = (toFk5[row][0] * ecliptic[h] + toFk5[row][1] * ecliptic[h + 1] +
                            toFk5[row][2] * ecliptic[h + 2]) /
                           149597870.66;
}

// The two agree to 1e-13 of the position's and of the velocity's size in 1900, 2000, 2100
// and 1800.
bool agreesWithPlanet() {
    for (double jd : {2415020.5, 2451545.0, 2488070.5, 2378496.5}) {
        TimeVector t = {jd, 0.0};
        double a[6], b[6];
        Planet(t, 301, a);
        plainLunarTheory(qarn::elp2000Tables, (jd - 2451545.0) / 36525.0, b);
        for (int h = 0; h < 6; h += 3) {
            const double size = std::sqrt(a[h] * a[h] + a[h + 1] * a[h + 1] + a[h + 2] * a[h + 2]);
            for (int k = 0; k < 3; ++k)
                if (!(std::fabs(a[h + k] - b[h + k]) <= 1e-13 * size)) return false;
        }
    }
    return true;
}

// A new date on every call, so that the ring cache never answers.
void BM_PlanetMoon(benchmark::State& state) {
    TimeVector t = {2451545.0, 0.0};
    double out[6];
    for (auto _ : state) {
        t[1] += 0.37;
        if (t[1] > 3000.0) t[1] = 0.0;
        benchmark::DoNotOptimize(Planet(t, 301, out));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// As BM_PlanetMoon on the portable path (term by term with the C library's sin and cos).
void BM_PlanetMoonPortable(benchmark::State& state) {
    const qarn::SeriesKernel saved = qarn::activeSeriesKernel();
    qarn::useSeriesKernel(qarn::SeriesKernel::Portable);
    BM_PlanetMoon(state);
    qarn::useSeriesKernel(saved);
}

// The same date over and over: every call after the first is a ring-cache hit.  The lookup
// scans the slots in order, so the cost depends on the slot the date went to; registered
// first, this runs on an empty ring and finds its date in the first slot.
void BM_PlanetMoonRepeated(benchmark::State& state) {
    TimeVector t = {2451545.0, 0.25};
    double out[6];
    for (auto _ : state) {
        benchmark::DoNotOptimize(Planet(t, 301, out));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// Twenty dates in turn: every call a ring-cache hit, anywhere in the ring.
void BM_PlanetMoonTwentyDates(benchmark::State& state) {
    double out[6];
    int n = 0;
    for (auto _ : state) {
        TimeVector t = {2451545.0, 1.5 * n};
        benchmark::DoNotOptimize(Planet(t, 301, out));
        benchmark::DoNotOptimize(out);
        n = (n + 1) % 20;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainLunarTheory(benchmark::State& state) {
    if (!agreesWithPlanet()) {
        state.SkipWithError("the plain evaluation differs from Planet(301) by more than 1e-13 relative");
        return;
    }
    double days = 0.0;  // the dates of BM_PlanetMoon
    double out[6];
    for (auto _ : state) {
        days += 0.37;
        if (days > 3000.0) days = 0.0;
        plainLunarTheory(qarn::elp2000Tables, days / 36525.0, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// MoonOrbit and librate keep nothing; a new date on every call all the same.
void BM_MoonOrbit(benchmark::State& state) {
    double jd = 2451545.0;
    double elements[7];
    for (auto _ : state) {
        jd += 0.37;
        if (jd > 2454545.0) jd = 2451545.0;
        MoonOrbit(jd, elements);
        benchmark::DoNotOptimize(elements);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Librate(benchmark::State& state) {
    double jd = 2451545.0;
    double angles[3];
    for (auto _ : state) {
        jd += 0.37;
        if (jd > 2454545.0) jd = 2451545.0;
        librate(jd, angles);
        benchmark::DoNotOptimize(angles);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    // The repeated case first, on an empty ring (see BM_PlanetMoonRepeated).
    benchmark::RegisterBenchmark("BM_PlanetMoonRepeated", BM_PlanetMoonRepeated);
    benchmark::RegisterBenchmark("BM_PlanetMoonTwentyDates", BM_PlanetMoonTwentyDates);
    benchmark::RegisterBenchmark("BM_PlanetMoon", BM_PlanetMoon);
    benchmark::RegisterBenchmark("BM_PlanetMoonPortable", BM_PlanetMoonPortable);
    benchmark::RegisterBenchmark("BM_PlainLunarTheory", BM_PlainLunarTheory);
#ifdef QARN_BENCH_PEERS
    benchmark::RegisterBenchmark("BM_Moshier/moon", BM_Moshier, SE_MOON, 0);
#endif
    benchmark::RegisterBenchmark("BM_MoonOrbit", BM_MoonOrbit);
    benchmark::RegisterBenchmark("BM_Librate", BM_Librate);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nprocessor: %s; series path: %s\n", processorName().c_str(),
                qarn::seriesKernelName(qarn::activeSeriesKernel()));
    printRatioRows(reporter, {"Planet ns", "portable ns", "plain loop ns", "Moshier ns"},
                   {"Planet / plain", "portable / plain", "Planet / Moshier"},
                   {{"moon",
                     {"BM_PlanetMoon", "BM_PlanetMoonPortable", "BM_PlainLunarTheory", "BM_Moshier/moon"},
                     {{"BM_PlanetMoon", "BM_PlainLunarTheory"},
                      {"BM_PlanetMoonPortable", "BM_PlainLunarTheory"},
                      {"BM_PlanetMoon", "BM_Moshier/moon"}}}});
    benchmark::Shutdown();
    return 0;
}
