#pragma once
// Whether the fast forms of the surface loops may use AVX2. They are compiled for it with
// per-function target attributes and only called after a check of the running processor.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVAN_SURFACE_AVX2 1
#define ORVAN_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace orvan {

inline bool ProcessorHasAvx2()
{
#if defined(ORVAN_SURFACE_AVX2)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace orvan
