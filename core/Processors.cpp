#include "core/Processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace quav {

unsigned UsableProcessors()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int count = CPU_COUNT(&mask);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    // A mask larger than the set can hold: the machine's count is the
    // best left to go by.
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned WorkerThreadCount(unsigned asked)
{
    const unsigned usable = UsableProcessors();
    return asked == 0 ? usable : std::min(asked, usable);
}

} // namespace quav
