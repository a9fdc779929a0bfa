// Whether AVX2 kernels are built and whether the processor running the program has AVX2.
#pragma once

// Kernels built for AVX2 beside the plain ones, where the compiler can target it.
#if defined(__x86_64__) && defined(__GNUC__)
#define ZB_AVX2 1
#endif

namespace zb {

// Whether the processor the program runs on has AVX2 (false where no AVX2 kernel is built).
// Callable from static initialisers, which choose the kernels once.
inline bool ProcessorHasAvx2()
{
#ifdef ZB_AVX2
    __builtin_cpu_init(); // may run before the other static constructors
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

} // namespace zb
