// The choice of the series kernel: what the processor offers, what the environment asks for,
// and the dispatch of the sums to the chosen instruction set.
#include "core/series_kernel.h"

#include <cpuid.h>

#include <cstdlib>
#include <cstring>

namespace qarn {

namespace {

// The extended state that the operating system saves on a task switch (XCR0).
unsigned long long enabledStateComponents() {
    unsigned int low, high;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<unsigned long long>(high) << 32) | low;
}

SeriesKernel detectWidestKernel() {
    unsigned int eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return SeriesKernel::Sse2;
    const bool fma = (ecx & bit_FMA) != 0;
    const bool osSavesState = (ecx & bit_OSXSAVE) != 0 && (ecx & bit_AVX) != 0;
    if (!osSavesState) return SeriesKernel::Sse2;
    const unsigned long long xcr0 = enabledStateComponents();
    const bool ymmSaved = (xcr0 & 0x6) == 0x6;     // SSE and AVX state
    const bool zmmSaved = (xcr0 & 0xe6) == 0xe6;   // and the opmask and both halves of ZMM
    if (!ymmSaved || !__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return SeriesKernel::Sse2;
    const bool avx2 = (ebx & bit_AVX2) != 0;
    const bool avx512 = (ebx & bit_AVX512F) != 0 && (ebx & bit_AVX512DQ) != 0;
    if (avx512 && zmmSaved && avx2 && fma) return SeriesKernel::Avx512;
    if (avx2 && fma) return SeriesKernel::Avx2;
    return SeriesKernel::Sse2;
}

// The path named by QARN_SERIES_KERNEL, or the widest when it names none.
SeriesKernel requestedKernel(SeriesKernel widest) {
    const char* setting = std::getenv("QARN_SERIES_KERNEL");
    if (setting == nullptr) return widest;
    const SeriesKernel kernels[] = {SeriesKernel::Portable, SeriesKernel::Sse2, SeriesKernel::Avx2,
                                    SeriesKernel::Avx512};
    for (SeriesKernel k : kernels)
        if (std::strcmp(setting, seriesKernelName(k)) == 0) return k;
    return widest;
}

struct KernelChoice {
    bool chosen;
    SeriesKernel kernel;
    const SeriesKernelFunctions* functions;  // none for the portable path
};
KernelChoice kernelChoice = {false, SeriesKernel::Portable, nullptr};

void install(SeriesKernel kernel) {
    const SeriesKernel widest = widestSeriesKernel();
    if (static_cast<int>(kernel) > static_cast<int>(widest)) kernel = widest;
    kernelChoice.kernel = kernel;
    kernelChoice.chosen = true;
    switch (kernel) {
        case SeriesKernel::Portable: kernelChoice.functions = nullptr; break;
        case SeriesKernel::Sse2: kernelChoice.functions = &kSse2SeriesKernel; break;
        case SeriesKernel::Avx2: kernelChoice.functions = &kAvx2SeriesKernel; break;
        case SeriesKernel::Avx512: kernelChoice.functions = &kAvx512SeriesKernel; break;
    }
}

inline const SeriesKernelFunctions& functions() {
    if (!kernelChoice.chosen) install(requestedKernel(widestSeriesKernel()));
    // The portable path never asks for these sums; should it, the baseline serves it.
    return kernelChoice.functions != nullptr ? *kernelChoice.functions : kSse2SeriesKernel;
}

}  // namespace

SeriesKernel widestSeriesKernel() {
    static const SeriesKernel widest = detectWidestKernel();
    return widest;
}

SeriesKernel activeSeriesKernel() {
    if (!kernelChoice.chosen) install(requestedKernel(widestSeriesKernel()));
    return kernelChoice.kernel;
}

SeriesKernel useSeriesKernel(SeriesKernel kernel) {
    install(kernel);
    return kernelChoice.kernel;
}

const char* seriesKernelName(SeriesKernel kernel) {
    switch (kernel) {
        case SeriesKernel::Portable: return "portable";
        case SeriesKernel::Sse2: return "sse2";
        case SeriesKernel::Avx2: return "avx2";
        case SeriesKernel::Avx512: return "avx512";
    }
    return "portable";
}

SeriesSums sumCosineTerms(const SeriesTermBlock* blocks, int count, double t) {
    return functions().cosineTerms(blocks, count, t);
}

SeriesSums sumSineTerms(const SeriesTermBlock* blocks, int count, double t) {
    return functions().sineTerms(blocks, count, t);
}

SeriesSums sumFourAngleTerms(const FourAngleTermBlock* blocks, int count, const double angle[4],
                             const double angleRate[4], bool cosine) {
    return functions().fourAngleTerms(blocks, count, angle, angleRate, cosine);
}

SeriesSums sumFiveAngleTerms(const FiveAngleTermBlock* blocks, int count, const double angle[5],
                             const double angleRate[5]) {
    return functions().fiveAngleTerms(blocks, count, angle, angleRate);
}

NutationSums sumNutationTerms(const NutationTermBlock<5>* blocks, int count, const double angle[5],
                              const double angleRate[5], double t) {
    return functions().nutation5Terms(blocks, count, angle, angleRate, t);
}

NutationSums sumNutationTerms(const NutationTermBlock<10>* blocks, int count, const double angle[10],
                              const double angleRate[10], double t) {
    return functions().nutation10Terms(blocks, count, angle, angleRate, t);
}

NutationSums sumNutationTerms(const NutationTermBlock<13>* blocks, int count, const double angle[13],
                              const double angleRate[13], double t) {
    return functions().nutation13Terms(blocks, count, angle, angleRate, t);
}

}  // namespace qarn
