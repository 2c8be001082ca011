#include "core/HeapReuse.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quav {

void KeepFreedArraysForReuse()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        // Blocks up to 32 MB (the largest per-minute array of a ten-year
        // schedule) come from the heap rather than from a mapping of their
        // own, which would be unmapped again when freed.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        // Free space at the top of the heap is given back only beyond
        // 256 MB: a few schedules' worth of arrays stay ready.
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    });
#endif
}

} // namespace quav
