// The vector kernels of the series: their sine and cosine against the C library's, the block
// tables against the term arrays they repeat, and every vector path against the portable
// term-by-term path for the VSOP87 bodies, the Moon and the nutations, at thousands of dates and
// at the ends of the ranges that the vector paths serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/series_kernel.h"
#include "earth/iau2000a_tables.h"
#include "earth/iau2006.h"
#include "earth/nutation.h"
#include "earth/tables/iau2000a_blocks.h"
#include "planets/lunar_theory.h"
#include "planets/planet.h"
#include "planets/tables/vsop87_tables.h"

namespace {

using qarn::SeriesKernel;

// The vector paths that this processor runs.
std::vector<SeriesKernel> vectorKernels() {
    std::vector<SeriesKernel> kernels;
    for (SeriesKernel k : {SeriesKernel::Sse2, SeriesKernel::Avx2, SeriesKernel::Avx512})
        if (static_cast<int>(k) <= static_cast<int>(qarn::widestSeriesKernel())) kernels.push_back(k);
    return kernels;
}

// Puts back the path in use when a test that switches paths ends.
class KernelRestorer {
public:
    KernelRestorer() : saved_(qarn::activeSeriesKernel()) {}
    ~KernelRestorer() { qarn::useSeriesKernel(saved_); }

private:
    SeriesKernel saved_;
};

const int kVsopCodes[] = {1, 100, 200, 300, 302, 400, 500, 600, 700, 800};

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The largest differences of position and velocity, each relative to the size of the
// reference's own (the body's distance and speed).
void recordDifference(const double* reference, const double* other, double& position, double& velocity) {
    const double dp[3] = {other[0] - reference[0], other[1] - reference[1], other[2] - reference[2]};
    const double dv[3] = {other[3] - reference[3], other[4] - reference[4], other[5] - reference[5]};
    position = std::fmax(position, norm3(dp) / norm3(reference));
    velocity = std::fmax(velocity, norm3(dv) / norm3(reference + 3));
}

TEST(SeriesKernel, SineAndCosineAgreeWithTheCLibraryInEveryQuadrant) {
    // One-term blocks A = 1, C = 1 at t = 0: the sums are cos B and sin B.  Arguments at and
    // near the multiples of pi/4 (where the quadrant changes), negative ones, and a spread up to
    // the kernels' limit of 1e8 radians.
    std::vector<double> arguments = {0.0, 1e-300, -1e-300, 1e-9, 0.5, -0.5, 1e5 + 0.3, -3.7e6, 9.99e7, -9.99e7};
    for (int k = -16; k <= 16; ++k)
        for (double d : {-1e-12, 0.0, 1e-12}) arguments.push_back(k * 0.7853981633974483 + d);
    for (int k = 0; k < 4000; ++k) {
        const double magnitude = std::pow(10.0, -3.0 + 11.0 * k / 4000.0);
        arguments.push_back((k % 2 ? -1 : 1) * std::fmin(magnitude * (1.0 + 0.37 * (k % 7)), 1e8));
    }
    KernelRestorer restore;
    for (SeriesKernel kernel : vectorKernels()) {
        qarn::useSeriesKernel(kernel);
        double largest = 0.0;
        for (double x : arguments) {
            qarn::SeriesTermBlock block = {};
            block.A[0] = 1.0;
            block.B[0] = x;
            block.C[0] = 1.0;
            const qarn::SeriesSums cosine = qarn::sumCosineTerms(&block, 1, 0.0);
            const qarn::SeriesSums sine = qarn::sumSineTerms(&block, 1, 0.0);
            largest = std::fmax(largest, std::fabs(cosine.value - std::cos(x)));
            largest = std::fmax(largest, std::fabs(cosine.rate - std::sin(x)));
            largest = std::fmax(largest, std::fabs(sine.value - std::sin(x)));
            largest = std::fmax(largest, std::fabs(sine.rate - std::cos(x)));
        }
        EXPECT_LE(largest, 4.5e-16) << qarn::seriesKernelName(kernel);
    }
}

TEST(SeriesKernel, BlockTablesRepeatTheTermArrays) {
    // Every VSOP87 group in blocks of eight: the same A, B, C in the same order, zeros after the
    // group's last term.
    const qarn::PlanetSeriesBlocks* forms[] = {
        &qarn::vsop87SunBlockSeries,     &qarn::vsop87MercuryBlockSeries,   &qarn::vsop87VenusBlockSeries,
        &qarn::vsop87EarthBlockSeries,   &qarn::vsop87EarthMoonBlockSeries, &qarn::vsop87MarsBlockSeries,
        &qarn::vsop87JupiterBlockSeries, &qarn::vsop87SaturnBlockSeries,    &qarn::vsop87UranusBlockSeries,
        &qarn::vsop87NeptuneBlockSeries};
    for (int b = 0; b < 10; ++b) {
        const int code = kVsopCodes[b];
        const qarn::BodyEntry* body = qarn::findBody(code);
        const qarn::PlanetSeriesBlocks* blocks = forms[b];
        const qarn::PlanetSeriesTerm* term = body->terms;
        const qarn::SeriesTermBlock* block = blocks->blocks;
        for (int g = 0; g < 18; ++g) {
            const int n = body->counts->group[g];
            ASSERT_EQ(blocks->group[g], (n + 7) / 8) << code << " group " << g;
            for (int k = 0; k < 8 * blocks->group[g]; ++k) {
                const qarn::SeriesTermBlock& b = block[k / 8];
                const bool real = k < n;
                ASSERT_EQ(b.A[k % 8], real ? term[k].A : 0.0) << code << " group " << g << " term " << k;
                ASSERT_EQ(b.B[k % 8], real ? term[k].B : 0.0) << code << " group " << g << " term " << k;
                ASSERT_EQ(b.C[k % 8], real ? term[k].C : 0.0) << code << " group " << g << " term " << k;
            }
            term += n;
            block += blocks->group[g];
        }
    }

    // The lunar groups likewise, multipliers as doubles.
    const qarn::LunarTheoryTables& t = qarn::elp2000Tables;
    const qarn::LunarTheoryBlocks& b = qarn::elp2000Blocks;
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(b.main[c].count, (t.main[c].count + 7) / 8);
        for (int k = 0; k < 8 * b.main[c].count; ++k) {
            const qarn::FourAngleTermBlock& block = b.main[c].blocks[k / 8];
            const bool real = k < t.main[c].count;
            for (int m = 0; m < 4; ++m)
                ASSERT_EQ(block.multiplier[m][k % 8], real ? t.main[c].terms[k].multiplier[m] : 0) << c << " " << k;
            ASSERT_EQ(block.amplitude[k % 8], real ? t.main[c].amplitudes[k] : 0.0) << c << " " << k;
        }
        for (int power = 0; power < 3; ++power) {
            const qarn::LunarArgumentSeries& series = t.zeta[power][c];
            ASSERT_EQ(b.zeta[power][c].count, (series.count + 7) / 8);
            for (int k = 0; k < 8 * b.zeta[power][c].count; ++k) {
                const qarn::FiveAngleTermBlock& block = b.zeta[power][c].blocks[k / 8];
                const bool real = k < series.count;
                for (int m = 0; m < 5; ++m)
                    ASSERT_EQ(block.multiplier[m][k % 8], real ? series.terms[k].multiplier[m] : 0) << power << c << k;
                ASSERT_EQ(block.phase[k % 8], real ? series.coefficients[k].phase : 0.0) << power << c << k;
                ASSERT_EQ(block.amplitude[k % 8], real ? series.coefficients[k].amplitude : 0.0) << power << c << k;
            }
        }
        for (int table = 0; table < 2; ++table) {
            const qarn::LunarPlanetarySeries* plain[2] = {&t.planetary[table][c], &t.planetaryT[table][c]};
            const qarn::LunarTheoryBlocks::Planetary* blocked[2] = {&b.planetary[table][c], &b.planetaryT[table][c]};
            for (int kind = 0; kind < 2; ++kind) {
                ASSERT_EQ(blocked[kind]->count, (plain[kind]->count + 7) / 8);
                for (int k = 0; k < 8 * blocked[kind]->count; ++k) {
                    const qarn::SeriesTermBlock& block = blocked[kind]->blocks[k / 8];
                    const bool real = k < plain[kind]->count;
                    const qarn::LunarPlanetaryTerm* term = plain[kind]->terms + k;
                    ASSERT_EQ(block.A[k % 8], real ? term->amplitude : 0.0) << table << c << k;
                    ASSERT_EQ(block.B[k % 8], real ? term->phase : 0.0) << table << c << k;
                    ASSERT_EQ(block.C[k % 8], real ? term->frequency : 0.0) << table << c << k;
                }
            }
        }
    }
}

// A nutation series in blocks against its term array: each term's multipliers (those of
// `angles`, the term's k-th multiplier at block row r for r, k in `angles`) and its six
// amplitudes S, S', C, E, E', F in the same order, zeros after the last term.
template <int Angles, typename Term, typename Amplitudes>
void expectNutationBlocks(const char* name, const qarn::NutationTermBlock<Angles>* blocks, int blockCount,
                          const Term* terms, int count, const int (&angles)[Angles], Amplitudes amplitudes) {
    ASSERT_EQ(blockCount, (count + 7) / 8) << name;
    for (int k = 0; k < 8 * blockCount; ++k) {
        const qarn::NutationTermBlock<Angles>& b = blocks[k / 8];
        const int place = k % 8;
        const bool real = k < count;
        for (int r = 0; r < Angles; ++r)
            ASSERT_EQ(b.multiplier[r][place], real ? terms[k].multiplier[angles[r]] : 0) << name << " term " << k;
        double expected[6] = {0, 0, 0, 0, 0, 0};
        if (real) amplitudes(terms[k], expected);
        const double got[6] = {b.psiSine[place],       b.psiSineRate[place],       b.psiCosine[place],
                               b.epsilonCosine[place], b.epsilonCosineRate[place], b.epsilonSine[place]};
        for (int c = 0; c < 6; ++c) ASSERT_EQ(got[c], expected[c]) << name << " term " << k << " amplitude " << c;
    }
}

TEST(SeriesKernel, NutationBlockTablesRepeatTheTermArrays) {
    const int delaunay[5] = {0, 1, 2, 3, 4};
    const int iersPlanetary[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const int withoutLPrime[13] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};  // no planetary term has l'
    for (const auto& t : qarn::iau2000aPlanetary) ASSERT_EQ(t.multiplier[1], 0);
    expectNutationBlocks("IAU 2000A luni-solar", qarn::iau2000aLunisolarBlocks, qarn::kIau2000aLunisolarBlockCount,
                         qarn::iau2000aLunisolar, qarn::kIau2000aLunisolarCount, delaunay,
                         [](const qarn::Iau2000aLunisolarTerm& t, double* a) {
                             const double v[6] = {double(t.A), double(t.A1), double(t.A2),
                                                  double(t.B), double(t.B1), double(t.B2)};
                             std::copy(v, v + 6, a);
                         });
    expectNutationBlocks("IAU 2000A planetary", qarn::iau2000aPlanetaryBlocks, qarn::kIau2000aPlanetaryBlockCount,
                         qarn::iau2000aPlanetary, qarn::kIau2000aPlanetaryCount, withoutLPrime,
                         [](const qarn::Iau2000aPlanetaryTerm& t, double* a) {
                             const double v[6] = {double(t.psiSine), 0, double(t.psiCosine),
                                                  double(t.epsilonCosine), 0, double(t.epsilonSine)};
                             std::copy(v, v + 6, a);
                         });
    expectNutationBlocks("IAU 1980", qarn::iau1980Blocks, qarn::kIau1980BlockCount, qarn::iau1980Multipliers,
                         qarn::kIau1980TermCount, delaunay, [](const qarn::Iau1980NutationTerm& t, double* a) {
                             const qarn::Iau1980NutationCoefficients& k =
                                 qarn::iau1980Coefficients[&t - qarn::iau1980Multipliers];
                             const double v[6] = {double(k.A), double(k.A1), 0, double(k.B), double(k.B1), 0};
                             std::copy(v, v + 6, a);
                         });
    expectNutationBlocks("IERS 1996 luni-solar", qarn::iers1996LunisolarBlocks, qarn::kIers1996LunisolarBlockCount,
                         qarn::iers1996Lunisolar, qarn::kIers1996LunisolarCount, delaunay,
                         [](const qarn::Iers1996LunisolarTerm& t, double* a) {
                             const double v[6] = {double(t.S), double(t.Sdot), double(t.Cpsi),
                                                  double(t.C), double(t.Cdot), double(t.Seps)};
                             std::copy(v, v + 6, a);
                         });
    expectNutationBlocks("IERS 1996 planetary", qarn::iers1996PlanetaryBlocks, qarn::kIers1996PlanetaryBlockCount,
                         qarn::iers1996Planetary, qarn::kIers1996PlanetaryCount, iersPlanetary,
                         [](const qarn::Iers1996PlanetaryTerm& t, double* a) {
                             const double v[6] = {double(t.psiSine), 0, double(t.psiCosine),
                                                  double(t.epsilonCosine), 0, double(t.epsilonSine)};
                             std::copy(v, v + 6, a);
                         });
}

TEST(SeriesKernel, VectorPathsAgreeWithThePortablePathForTheNutations) {
    // The IAU 2000A nutation (and its IAU 2006 form), the IAU 1980 and the IERS (1996) series
    // at 2001 dates over -2000 .. +2000 years from J2000, then at the ends of the range the
    // vector paths serve (100 centuries for IAU 2000A, 500 for the others) and beyond, where the
    // portable loop takes over.  Differences relative to the size of the nutation (dpsi, deps)
    // at each date (never below 9"), those of the rates relative to the largest rate of the
    // dates (the rate itself nearly vanishes at times); tolerance 1e-14 (measured: below 1e-15).
    std::vector<double> days;
    for (int k = 0; k <= 2000; ++k) days.push_back((-20.0 + 40.0 * k / 2000.0) * 36525.0 + 0.123 * (k % 7));
    const double ends[] = {-100.0, 100.0, 100.001, -500.0, 500.0, 500.001, -2000.0};
    for (double T : ends) days.push_back(T * 36525.0);

    struct Model {
        const char* name;
        void (*nutation)(double, double, double*);
        double vectorLimit;  // centuries
    };
    const Model models[] = {
        {"IAU 2000A", qarn::iau2000aNutation, 100.0},
        {"IAU 2006", qarn::iau2006Nutation, 100.0},
        {"IAU 1980", [](double t0, double t1, double* out) { qarn::nutationAngles(qarn::EarthModel::IAU, t0, t1, out); },
         500.0},
        {"IERS 1996",
         [](double t0, double t1, double* out) { qarn::nutationAngles(qarn::EarthModel::IERS, t0, t1, out); }, 500.0},
    };
    KernelRestorer restore;
    for (const Model& model : models) {
        // A new date on every call: the one-entry caches of the older models never answer.
        qarn::useSeriesKernel(SeriesKernel::Portable);
        std::vector<double> portable(4 * days.size());
        double largestRate = 0.0;
        for (size_t n = 0; n < days.size(); ++n) {
            model.nutation(2451545.0, days[n], &portable[4 * n]);
            largestRate = std::fmax(largestRate, std::hypot(portable[4 * n + 2], portable[4 * n + 3]));
        }
        for (SeriesKernel kernel : vectorKernels()) {
            qarn::useSeriesKernel(kernel);
            double value = 0.0, rate = 0.0;
            for (size_t n = 0; n < days.size(); ++n) {
                double fast[4];
                model.nutation(2451545.0, days[n], fast);
                const double* slow = &portable[4 * n];
                value = std::fmax(value, std::hypot(fast[0] - slow[0], fast[1] - slow[1]) / std::hypot(slow[0], slow[1]));
                rate = std::fmax(rate, std::hypot(fast[2] - slow[2], fast[3] - slow[3]) / largestRate);
                if (std::fabs(days[n]) > model.vectorLimit * 36525.0) {
                    EXPECT_EQ(std::memcmp(fast, slow, sizeof fast), 0) << model.name << " portable beyond the range";
                }
            }
            std::printf("%s, %s against the portable path: %.1e of the nutation, %.1e of its rate\n", model.name,
                        qarn::seriesKernelName(kernel), value, rate);
            EXPECT_LE(value, 1e-14) << model.name << " " << qarn::seriesKernelName(kernel);
            EXPECT_LE(rate, 1e-14) << model.name << " " << qarn::seriesKernelName(kernel);
        }
    }
}

TEST(SeriesKernel, VectorPathsAgreeWithThePortablePathForEveryVsop87Body) {
    // 2001 dates over -4000 .. +4000 years from J2000 with both ends, then the ends of the range
    // the vector paths serve (30 millennia) and beyond it, where the portable loop takes over.
    std::vector<double> times;
    for (int k = 0; k <= 2000; ++k) times.push_back(-4.0 + 8.0 * k / 2000.0 + 1e-7 * (k % 3));
    for (double T : {-30.0, 30.0, -30.000001, 31.0}) times.push_back(T);

    KernelRestorer restore;
    for (int code : kVsopCodes) {
        const qarn::BodyEntry* body = qarn::findBody(code);
        qarn::useSeriesKernel(SeriesKernel::Portable);
        std::vector<double> portable(6 * times.size());
        for (size_t n = 0; n < times.size(); ++n)
            qarn::evaluatePlanetSeries(body->terms, *body->counts, &portable[6 * n], times[n]);
        for (SeriesKernel kernel : vectorKernels()) {
            qarn::useSeriesKernel(kernel);
            double position = 0.0, velocity = 0.0;
            for (size_t n = 0; n < times.size(); ++n) {
                double fast[6];
                qarn::evaluatePlanetSeries(body->terms, *body->counts, fast, times[n]);
                recordDifference(&portable[6 * n], fast, position, velocity);
                if (std::fabs(times[n]) > 30.0) {
                    EXPECT_EQ(std::memcmp(fast, &portable[6 * n], sizeof fast), 0) << "portable beyond 30 millennia";
                }
            }
            EXPECT_LE(position, 1e-12) << code << " " << qarn::seriesKernelName(kernel);
            EXPECT_LE(velocity, 1e-12) << code << " " << qarn::seriesKernelName(kernel);
        }
    }
}

TEST(SeriesKernel, VectorPathsAgreeWithThePortablePathForTheMoon) {
    // Both forms of the lunar theory at 2001 dates over -3000 .. +3000 years, then at the ends of
    // the vector paths' range (500 centuries) and beyond.
    std::vector<double> times;
    for (int k = 0; k <= 2000; ++k) times.push_back(-30.0 + 60.0 * k / 2000.0 + 1e-7 * (k % 3));
    for (double T : {-500.0, 500.0, 500.5, -1e4}) times.push_back(T);

    KernelRestorer restore;
    for (bool spherical : {false, true}) {
        qarn::useSeriesKernel(SeriesKernel::Portable);
        std::vector<double> portable(6 * times.size());
        for (size_t n = 0; n < times.size(); ++n) qarn::evaluateLunarTheory(&portable[6 * n], spherical, times[n]);
        for (SeriesKernel kernel : vectorKernels()) {
            qarn::useSeriesKernel(kernel);
            double position = 0.0, velocity = 0.0, largestAngle = 0.0;
            for (size_t n = 0; n < times.size(); ++n) {
                double fast[6];
                qarn::evaluateLunarTheory(fast, spherical, times[n]);
                const double* slow = &portable[6 * n];
                if (spherical) {
                    // Longitude and latitude in radians: 1e-12 of the distance is 1e-12 radian.
                    largestAngle = std::fmax(largestAngle, std::fabs(std::remainder(fast[0] - slow[0], qarn::kTwoPi)));
                    largestAngle = std::fmax(largestAngle, std::fabs(fast[1] - slow[1]));
                    position = std::fmax(position, std::fabs(fast[2] - slow[2]) / slow[2]);
                    const double speed = std::sqrt(slow[5] * slow[5] + std::pow(slow[2] * slow[3], 2));
                    velocity = std::fmax(velocity, std::fabs(fast[5] - slow[5]) / speed);
                    velocity = std::fmax(velocity, std::fabs(fast[3] - slow[3]) * slow[2] / speed);
                    velocity = std::fmax(velocity, std::fabs(fast[4] - slow[4]) * slow[2] / speed);
                } else {
                    recordDifference(slow, fast, position, velocity);
                }
                if (std::fabs(times[n]) > 500.0) {
                    EXPECT_EQ(std::memcmp(fast, slow, sizeof fast), 0) << "portable beyond 500 centuries";
                }
            }
            const char* name = qarn::seriesKernelName(kernel);
            EXPECT_LE(position, 1e-12) << name << (spherical ? " spherical" : " rectangular");
            EXPECT_LE(velocity, 1e-12) << name << (spherical ? " spherical" : " rectangular");
            EXPECT_LE(largestAngle, 1e-12) << name;
        }
    }
}

TEST(SeriesKernel, TheSameDateGivesTheSameBitsCallAfterCall) {
    // The caches rely on it: on every path, a body recomputed after another body (no cache hit)
    // and the Moon recomputed give the very same bits.
    KernelRestorer restore;
    std::vector<SeriesKernel> kernels = vectorKernels();
    kernels.push_back(SeriesKernel::Portable);
    for (SeriesKernel kernel : kernels) {
        qarn::useSeriesKernel(kernel);
        for (double T : {0.0123456789, -2.5, 3.9}) {
            double first[6], again[6], other[6];
            qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, qarn::vsop87MarsCounts, first, T);
            qarn::evaluatePlanetSeries(qarn::vsop87VenusTerms, qarn::vsop87VenusCounts, other, T);
            qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, qarn::vsop87MarsCounts, again, T);
            EXPECT_EQ(std::memcmp(first, again, sizeof first), 0) << qarn::seriesKernelName(kernel) << " Mars " << T;
            qarn::evaluateLunarTheory(first, false, 10 * T);
            qarn::evaluateLunarTheory(again, false, 10 * T);
            EXPECT_EQ(std::memcmp(first, again, sizeof first), 0) << qarn::seriesKernelName(kernel) << " Moon " << T;
        }
    }
}

TEST(SeriesKernel, ThePathFollowsTheEnvironmentAndTheProcessor) {
    // QARN_SERIES_KERNEL names a path (the second run of the theory tests sets "portable"); a
    // path wider than the processor's is lowered to the widest it has.
    const char* setting = std::getenv("QARN_SERIES_KERNEL");
    SeriesKernel expected = qarn::widestSeriesKernel();
    for (SeriesKernel k : {SeriesKernel::Portable, SeriesKernel::Sse2, SeriesKernel::Avx2, SeriesKernel::Avx512})
        if (setting != nullptr && std::strcmp(setting, qarn::seriesKernelName(k)) == 0 &&
            static_cast<int>(k) < static_cast<int>(expected))
            expected = k;
    EXPECT_EQ(qarn::activeSeriesKernel(), expected) << (setting ? setting : "(unset)");

    KernelRestorer restore;
    EXPECT_EQ(qarn::useSeriesKernel(SeriesKernel::Avx512), qarn::widestSeriesKernel());
    EXPECT_EQ(qarn::useSeriesKernel(SeriesKernel::Portable), SeriesKernel::Portable);
    EXPECT_GE(static_cast<int>(qarn::widestSeriesKernel()), static_cast<int>(SeriesKernel::Sse2));
}

}  // namespace
