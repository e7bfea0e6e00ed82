// The series kernel on AVX2 with fused multiply-add: four terms at a time.  Built with
// -mavx2 -mfma; run only where the processor has both.
#include <immintrin.h>

#define QARN_SIMD_WIDTH 4
#define QARN_SIMD_TABLE kAvx2SeriesKernel
#define QARN_SIMD_FMADD(a, b, c) ((Vec)_mm256_fmadd_pd((__m256d)(a), (__m256d)(b), (__m256d)(c)))
#include "core/series_kernel_simd.h"
