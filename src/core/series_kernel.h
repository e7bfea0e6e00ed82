// Trigonometric series summed several terms at a time.
//
// Most of the time of a theory goes into the sine and cosine of each term.  The kernels here
// evaluate them two, four or eight terms at a time (SSE2, AVX2 with FMA, AVX-512) over tables
// stored in blocks of eight terms, column by column, which the table generators write beside
// the term arrays.  The phase of each term is formed with the same operations, in the same
// order, as the term-by-term loops of the theories, so both paths take the sine and cosine of
// the same double; only the sine and cosine themselves and the order of the sums differ, by a
// few units in the last place.
//
// The portable path is the theories' own term-by-term loop with the C library's sin and cos.
// Which path runs is chosen once, at the first use: the widest the processor offers, unless
// the environment variable QARN_SERIES_KERNEL names another (portable, sse2, avx2, avx512; a
// path the processor lacks gives the widest it has below it).
#ifndef QARN_CORE_SERIES_KERNEL_H
#define QARN_CORE_SERIES_KERNEL_H

namespace qarn {

// Terms per block.
constexpr int kSeriesBlockTerms = 8;

// Eight terms A cos(B + C t) or A sin(B + C t); unused places of a group's last block hold
// zeros.
struct SeriesTermBlock {
    double A[kSeriesBlockTerms];
    double B[kSeriesBlockTerms];
    double C[kSeriesBlockTerms];
};

// Eight terms whose argument is m0 a0 + m1 a1 + m2 a2 + m3 a3, with the integer multipliers
// held as doubles.
struct FourAngleTermBlock {
    double multiplier[4][kSeriesBlockTerms];
    double amplitude[kSeriesBlockTerms];
};

// Eight terms whose argument is m0 a0 + phase + m1 a1 + m2 a2 + m3 a3 + m4 a4.
struct FiveAngleTermBlock {
    double multiplier[5][kSeriesBlockTerms];
    double phase[kSeriesBlockTerms];
    double amplitude[kSeriesBlockTerms];
};

// Eight nutation terms whose argument is theta = m0 a0 + m1 a1 + ... over `Angles` angles, with
// dpsi = (S + S' t) sin theta + C cos theta and deps = (E + E' t) cos theta + F sin theta; the
// rows of t-dependent amplitudes hold zeros in a series that has none.
template <int Angles>
struct NutationTermBlock {
    double multiplier[Angles][kSeriesBlockTerms];
    double psiSine[kSeriesBlockTerms];            // S
    double psiSineRate[kSeriesBlockTerms];        // S', per unit of t
    double psiCosine[kSeriesBlockTerms];          // C
    double epsilonCosine[kSeriesBlockTerms];      // E
    double epsilonCosineRate[kSeriesBlockTerms];  // E', per unit of t
    double epsilonSine[kSeriesBlockTerms];        // F
};

// The sums of a nutation series: dpsi and deps, and their rates per unit of t.
struct NutationSums {
    double psi, epsilon, psiRate, epsilonRate;
};

// The sum of a series and the sum that its rate needs (see each function).
struct SeriesSums {
    double value;
    double rate;
};

enum class SeriesKernel { Portable = 0, Sse2 = 1, Avx2 = 2, Avx512 = 3 };

// The path in use: chosen at the first call, then fixed.
SeriesKernel activeSeriesKernel();

// The widest path this processor (and its operating system) can run.
SeriesKernel widestSeriesKernel();

// Use another path from now on, for the tests that compare the paths in one process; a path
// wider than the processor offers is lowered to the widest it has.  Returns the path now in use.
SeriesKernel useSeriesKernel(SeriesKernel kernel);

// "portable", "sse2", "avx2" or "avx512".
const char* seriesKernelName(SeriesKernel kernel);

// The largest |argument| (radians) that the vector paths reduce accurately; callers whose
// arguments may exceed it take the portable path.
constexpr double kSeriesKernelArgumentLimit = 1.0e8;

// With phi = B + C t over `count` blocks: value = sum of A cos(phi), rate = sum of A C sin(phi).
SeriesSums sumCosineTerms(const SeriesTermBlock* blocks, int count, double t);

// With phi = B + C t: value = sum of A sin(phi), rate = sum of A C cos(phi).
SeriesSums sumSineTerms(const SeriesTermBlock* blocks, int count, double t);

// With theta = m0 a0 + m1 a1 + m2 a2 + m3 a3 and its rate from the angles' rates:
// sine form value = sum of A sin(theta), rate = sum of A cos(theta) theta';
// cosine form value = sum of A cos(theta), rate = -sum of A sin(theta) theta'.
SeriesSums sumFourAngleTerms(const FourAngleTermBlock* blocks, int count, const double angle[4],
                             const double angleRate[4], bool cosine);

// With theta = m0 a0 + phase + m1 a1 + ... + m4 a4: value = sum of A sin(theta),
// rate = sum of A cos(theta) theta'.
SeriesSums sumFiveAngleTerms(const FiveAngleTermBlock* blocks, int count, const double angle[5],
                             const double angleRate[5]);

// A nutation series over 5 (the Delaunay arguments), 10 or 13 angles, with the angles' rates
// per unit of t:
//   psi = sum of (S + S' t) sin theta + C cos theta, epsilon = sum of (E + E' t) cos theta + F sin theta,
//   psiRate = sum of S' sin theta + ((S + S' t) cos theta - C sin theta) theta',
//   epsilonRate = sum of E' cos theta + (F cos theta - (E + E' t) sin theta) theta'.
// theta is formed as in the term-by-term loops, left to right, each product rounded before it
// is added; the callers keep each |theta| below kSeriesKernelArgumentLimit.
NutationSums sumNutationTerms(const NutationTermBlock<5>* blocks, int count, const double angle[5],
                              const double angleRate[5], double t);
NutationSums sumNutationTerms(const NutationTermBlock<10>* blocks, int count, const double angle[10],
                              const double angleRate[10], double t);
NutationSums sumNutationTerms(const NutationTermBlock<13>* blocks, int count, const double angle[13],
                              const double angleRate[13], double t);

// The vector paths, one set of functions per instruction set (series_kernel_<set>.cpp).
struct SeriesKernelFunctions {
    SeriesSums (*cosineTerms)(const SeriesTermBlock*, int, double);
    SeriesSums (*sineTerms)(const SeriesTermBlock*, int, double);
    SeriesSums (*fourAngleTerms)(const FourAngleTermBlock*, int, const double*, const double*, bool);
    SeriesSums (*fiveAngleTerms)(const FiveAngleTermBlock*, int, const double*, const double*);
    NutationSums (*nutation5Terms)(const NutationTermBlock<5>*, int, const double*, const double*, double);
    NutationSums (*nutation10Terms)(const NutationTermBlock<10>*, int, const double*, const double*, double);
    NutationSums (*nutation13Terms)(const NutationTermBlock<13>*, int, const double*, const double*, double);
};
extern const SeriesKernelFunctions kSse2SeriesKernel;
extern const SeriesKernelFunctions kAvx2SeriesKernel;
extern const SeriesKernelFunctions kAvx512SeriesKernel;

}  // namespace qarn

#endif
