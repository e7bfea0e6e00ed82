// The body of the vector kernels, compiled once per instruction set.  The including file
// defines QARN_SIMD_WIDTH (doubles per vector), QARN_SIMD_TABLE (the name of its function
// table) and QARN_SIMD_FMADD(a, b, c) (a b + c in one rounding, or two where the set has no
// fused multiply-add), and is compiled with -ffp-contract=off so that the phases are formed
// with a separate multiplication and addition, exactly as in the term-by-term loops.
//
// Everything here has internal linkage: the compiler's choice of instructions for this file
// must not leak into code that runs on other processors.
#include "core/series_kernel.h"

namespace qarn {
namespace {

constexpr int W = QARN_SIMD_WIDTH;
typedef double Vec __attribute__((vector_size(8 * W)));
typedef unsigned long long Bits __attribute__((vector_size(8 * W)));

__attribute__((always_inline)) inline Vec broadcast(double x) {
    Vec v;
    for (int k = 0; k < W; ++k) v[k] = x;
    return v;
}

__attribute__((always_inline)) inline Vec load(const double* p) {
    Vec v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

__attribute__((always_inline)) inline double laneSum(Vec v) {
    double sum = 0.0;
    for (int k = 0; k < W; ++k) sum += v[k];
    return sum;
}

// pi/2 in four pieces: the first three of 27 significant bits, so that n times each of them is
// exact for |n| < 2^26, the last the rest rounded to a double.
constexpr double kHalfPi1 = 1.570796325802803;         // 0x1.921fb54p+0
constexpr double kHalfPi2 = 9.920935739593517e-10;     // 0x1.10b461p-30
constexpr double kHalfPi3 = 5.721188709663575e-18;     // 0x1.a62633p-58
constexpr double kHalfPi4 = 1.6446256936324258e-26;    // 0x1.45c06e0e68948p-86
constexpr double kTwoOverPi = 0.6366197723675814;
// 1.5 * 2^52: added to a double below 2^51 in size it rounds it to an integer, which then
// stands in the low bits of the sum.
constexpr double kRoundingShift = 6755399441055744.0;

// Sine and cosine for |x| up to kSeriesKernelArgumentLimit: x less the nearest multiple n of
// pi/2, then the minimax polynomials of fdlibm's kernels on [-pi/4, pi/4], then the quadrant
// n mod 4 swaps and signs them.  Error about one unit in the last place of 1.
__attribute__((always_inline)) inline void sincos(Vec x, Vec& sine, Vec& cosine) {
    const Vec shifted = x * broadcast(kTwoOverPi) + broadcast(kRoundingShift);
    const Vec n = shifted - broadcast(kRoundingShift);
    const Bits quadrant = (Bits)shifted;  // the low bits hold n mod 4

    // Products n * piece are exact, and x - n * piece1 is exact by its cancellation.
    Vec r = x - n * broadcast(kHalfPi1);
    r = r - n * broadcast(kHalfPi2);
    r = r - n * broadcast(kHalfPi3);
    r = r - n * broadcast(kHalfPi4);

    const Vec z = r * r;
    Vec ps = QARN_SIMD_FMADD(z, broadcast(1.58969099521155010221e-10), broadcast(-2.50507602534068634195e-08));
    ps = QARN_SIMD_FMADD(ps, z, broadcast(2.75573137070700676789e-06));
    ps = QARN_SIMD_FMADD(ps, z, broadcast(-1.98412698298579493134e-04));
    ps = QARN_SIMD_FMADD(ps, z, broadcast(8.33333333332248946124e-03));
    ps = QARN_SIMD_FMADD(ps, z, broadcast(-1.66666666666666324348e-01));
    const Vec s = QARN_SIMD_FMADD(r * z, ps, r);

    Vec pc = QARN_SIMD_FMADD(z, broadcast(-1.13596475577881948265e-11), broadcast(2.08757232129817482790e-09));
    pc = QARN_SIMD_FMADD(pc, z, broadcast(-2.75573143513906633035e-07));
    pc = QARN_SIMD_FMADD(pc, z, broadcast(2.48015872894767294178e-05));
    pc = QARN_SIMD_FMADD(pc, z, broadcast(-1.38888888888741095749e-03));
    pc = QARN_SIMD_FMADD(pc, z, broadcast(4.16666666666666019037e-02));
    const Vec c = QARN_SIMD_FMADD(z * z, pc, broadcast(1.0) - broadcast(0.5) * z);

    const auto odd = (quadrant & 1) != 0;
    const Vec sinPart = odd ? c : s;
    const Vec cosPart = odd ? s : c;
    const Bits sinSign = (quadrant & 2) << 62;
    const Bits cosSign = ((quadrant + 1) & 2) << 62;
    sine = (Vec)((Bits)sinPart ^ sinSign);
    cosine = (Vec)((Bits)cosPart ^ cosSign);
}

// The two sums of A cos(phi), A C sin(phi) (cosine form) or A sin(phi), A C cos(phi).
template <bool Cosine>
SeriesSums sumTermBlocks(const SeriesTermBlock* blocks, int count, double t) {
    const Vec time = broadcast(t);
    Vec value = broadcast(0.0), rate = broadcast(0.0);
    for (int b = 0; b < count; ++b) {
        const SeriesTermBlock& block = blocks[b];
        for (int h = 0; h < kSeriesBlockTerms; h += W) {
            const Vec A = load(block.A + h), C = load(block.C + h);
            const Vec phi = load(block.B + h) + C * time;
            Vec s, c;
            sincos(phi, s, c);
            if (Cosine) {
                value = QARN_SIMD_FMADD(A, c, value);
                rate = QARN_SIMD_FMADD(A * C, s, rate);
            } else {
                value = QARN_SIMD_FMADD(A, s, value);
                rate = QARN_SIMD_FMADD(A * C, c, rate);
            }
        }
    }
    return {laneSum(value), laneSum(rate)};
}

SeriesSums cosineTerms(const SeriesTermBlock* blocks, int count, double t) {
    return sumTermBlocks<true>(blocks, count, t);
}

SeriesSums sineTerms(const SeriesTermBlock* blocks, int count, double t) {
    return sumTermBlocks<false>(blocks, count, t);
}

// Add one vector of terms A sin(theta) (or A cos(theta)) with their rates to the sums:
// A cos(theta) theta' (or A sin(theta) theta', whose sign the caller turns).
__attribute__((always_inline)) inline void addAngleTerms(Vec theta, Vec thetaRate, Vec A, bool cosine, Vec& value,
                                                         Vec& rate) {
    Vec s, c;
    sincos(theta, s, c);
    value = QARN_SIMD_FMADD(A, cosine ? c : s, value);
    rate = QARN_SIMD_FMADD(A * (cosine ? s : c), thetaRate, rate);
}

SeriesSums fourAngleTerms(const FourAngleTermBlock* blocks, int count, const double* angle, const double* angleRate,
                          bool cosine) {
    const Vec a0 = broadcast(angle[0]), a1 = broadcast(angle[1]), a2 = broadcast(angle[2]), a3 = broadcast(angle[3]);
    const Vec r0 = broadcast(angleRate[0]), r1 = broadcast(angleRate[1]), r2 = broadcast(angleRate[2]),
              r3 = broadcast(angleRate[3]);
    Vec value = broadcast(0.0), rate = broadcast(0.0);
    for (int b = 0; b < count; ++b) {
        const FourAngleTermBlock& block = blocks[b];
        for (int h = 0; h < kSeriesBlockTerms; h += W) {
            const Vec m0 = load(block.multiplier[0] + h), m1 = load(block.multiplier[1] + h),
                      m2 = load(block.multiplier[2] + h), m3 = load(block.multiplier[3] + h);
            const Vec theta = m0 * a0 + m1 * a1 + m2 * a2 + m3 * a3;
            const Vec thetaRate = m0 * r0 + m1 * r1 + m2 * r2 + m3 * r3;
            addAngleTerms(theta, thetaRate, load(block.amplitude + h), cosine, value, rate);
        }
    }
    const double rateSum = laneSum(rate);
    return {laneSum(value), cosine ? -rateSum : rateSum};
}

SeriesSums fiveAngleTerms(const FiveAngleTermBlock* blocks, int count, const double* angle, const double* angleRate) {
    const Vec a0 = broadcast(angle[0]), a1 = broadcast(angle[1]), a2 = broadcast(angle[2]), a3 = broadcast(angle[3]),
              a4 = broadcast(angle[4]);
    const Vec r0 = broadcast(angleRate[0]), r1 = broadcast(angleRate[1]), r2 = broadcast(angleRate[2]),
              r3 = broadcast(angleRate[3]), r4 = broadcast(angleRate[4]);
    Vec value = broadcast(0.0), rate = broadcast(0.0);
    for (int b = 0; b < count; ++b) {
        const FiveAngleTermBlock& block = blocks[b];
        for (int h = 0; h < kSeriesBlockTerms; h += W) {
            const Vec m0 = load(block.multiplier[0] + h), m1 = load(block.multiplier[1] + h),
                      m2 = load(block.multiplier[2] + h), m3 = load(block.multiplier[3] + h),
                      m4 = load(block.multiplier[4] + h);
            const Vec theta = m0 * a0 + load(block.phase + h) + m1 * a1 + m2 * a2 + m3 * a3 + m4 * a4;
            const Vec thetaRate = m0 * r0 + m1 * r1 + m2 * r2 + m3 * r3 + m4 * r4;
            addAngleTerms(theta, thetaRate, load(block.amplitude + h), false, value, rate);
        }
    }
    return {laneSum(value), laneSum(rate)};
}

// A nutation series.  theta is formed as in the term-by-term loops (each product rounded, then
// added, left to right), so that both paths take the sine and cosine of the same double; its
// rate, which no loop needs to the last bit, is summed with fused operations where the set has
// them.  The blocks are taken from the last to the first, as the loops take the terms: the
// largest terms, at the head of the tables, come last, and the rounding of the sums stays that
// of the small terms until then.
template <int Angles>
NutationSums nutationTerms(const NutationTermBlock<Angles>* blocks, int count, const double* angle,
                           const double* angleRate, double t) {
    Vec a[Angles], r[Angles];
    for (int i = 0; i < Angles; ++i) {
        a[i] = broadcast(angle[i]);
        r[i] = broadcast(angleRate[i]);
    }
    const Vec time = broadcast(t);
    Vec psi = broadcast(0.0), epsilon = broadcast(0.0), psiRate = broadcast(0.0), epsilonRate = broadcast(0.0);
    for (int b = count - 1; b >= 0; --b) {
        const NutationTermBlock<Angles>& block = blocks[b];
        for (int h = 0; h < kSeriesBlockTerms; h += W) {
            Vec m = load(block.multiplier[0] + h);
            Vec theta = m * a[0], thetaRate = m * r[0];
            for (int i = 1; i < Angles; ++i) {
                m = load(block.multiplier[i] + h);
                theta = theta + m * a[i];
                thetaRate = QARN_SIMD_FMADD(m, r[i], thetaRate);
            }
            Vec s, c;
            sincos(theta, s, c);
            const Vec S1 = load(block.psiSineRate + h), E1 = load(block.epsilonCosineRate + h);
            const Vec S = QARN_SIMD_FMADD(S1, time, load(block.psiSine + h));
            const Vec E = QARN_SIMD_FMADD(E1, time, load(block.epsilonCosine + h));
            const Vec C = load(block.psiCosine + h), F = load(block.epsilonSine + h);
            psi = QARN_SIMD_FMADD(S, s, QARN_SIMD_FMADD(C, c, psi));
            epsilon = QARN_SIMD_FMADD(E, c, QARN_SIMD_FMADD(F, s, epsilon));
            psiRate = QARN_SIMD_FMADD(S1, s, QARN_SIMD_FMADD(S * c - C * s, thetaRate, psiRate));
            epsilonRate = QARN_SIMD_FMADD(E1, c, QARN_SIMD_FMADD(F * c - E * s, thetaRate, epsilonRate));
        }
    }
    return {laneSum(psi), laneSum(epsilon), laneSum(psiRate), laneSum(epsilonRate)};
}

}  // namespace

extern const SeriesKernelFunctions QARN_SIMD_TABLE = {cosineTerms,      sineTerms,         fourAngleTerms,
                                                      fiveAngleTerms,   nutationTerms<5>,  nutationTerms<10>,
                                                      nutationTerms<13>};

}  // namespace qarn
