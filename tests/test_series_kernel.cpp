// The vector kernels of the series: their sine and cosine against the C library's, the block
// tables against the term arrays they repeat, and every vector path against the portable
// term-by-term path for the VSOP87 bodies and the Moon, at thousands of dates and at the ends of
// the ranges that the vector paths serve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/series_kernel.h"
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
