/*
 * Runs the AVX vzeroupper instruction where the processor reports AVX; elsewhere does nothing.
 */
#include "core/VectorState.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUAV_X86_VECTOR_STATE 1
#endif

namespace quav {

#ifdef QUAV_X86_VECTOR_STATE
namespace {

__attribute__((target("avx"))) void ZeroUpper()
{
    _mm256_zeroupper();
}

const bool HasAvx = __builtin_cpu_supports("avx");

} // namespace

void ClearUpperVectorState()
{
    // Without AVX the instruction would fault, so this test must come first.
    if (HasAvx)
        ZeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif

} // namespace quav
