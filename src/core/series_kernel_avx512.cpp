// The series kernel on AVX-512: eight terms, one block, at a time.  Built with -mavx512f
// -mavx512dq; run only where the processor and the operating system support them.
#include <immintrin.h>

#define QARN_SIMD_WIDTH 8
#define QARN_SIMD_TABLE kAvx512SeriesKernel
#define QARN_SIMD_FMADD(a, b, c) ((Vec)_mm512_fmadd_pd((__m512d)(a), (__m512d)(b), (__m512d)(c)))
#include "core/series_kernel_simd.h"
