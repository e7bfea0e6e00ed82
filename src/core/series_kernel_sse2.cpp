// The series kernel on SSE2, the baseline of every x86-64 processor: two terms at a time.
#define QARN_SIMD_WIDTH 2
#define QARN_SIMD_TABLE kSse2SeriesKernel
#define QARN_SIMD_FMADD(a, b, c) ((a) * (b) + (c))
#include "core/series_kernel_simd.h"
