// Threads come from the processors this process may run on: with the
// affinity mask cut to one processor (as `taskset -c 0` does) the light/dark
// pass's pieces all run on the calling thread, whatever was asked.

#include "core/Processors.h"
#include "core/MinutePieces.h"

#include <sched.h>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

namespace quav {
namespace {

// Cuts the calling thread's mask to its first allowed processor while it
// lives (sched_getaffinity reads the calling thread's mask).
class OneProcessor
{
public:
    OneProcessor()
    {
        CPU_ZERO(&m_saved);
        m_ok = sched_getaffinity(0, sizeof m_saved, &m_saved) == 0;
        if (!m_ok)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &one);
                break;
            }
        m_ok = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor()
    {
        if (m_ok)
            sched_setaffinity(0, sizeof m_saved, &m_saved);
    }
    bool ok() const { return m_ok; }
    int before() const { return CPU_COUNT(&m_saved); }

private:
    cpu_set_t m_saved;
    bool m_ok = false;
};

// The threads that ran pieces of a day-long range.
std::set<std::thread::id> ThreadsUsed(unsigned asked)
{
    std::set<std::thread::id> used;
    std::mutex lock;
    ForMinutePieces(
        1, 20 * 1440, asked,
        [&](std::int32_t, std::int32_t) {
            const std::lock_guard<std::mutex> hold(lock);
            used.insert(std::this_thread::get_id());
        },
        [](std::int64_t) {});
    return used;
}

TEST(Processors, CountTheAffinityMask)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    EXPECT_EQ(UsableProcessors(), static_cast<unsigned>(CPU_COUNT(&mask)));
    EXPECT_EQ(WorkerThreadCount(0), UsableProcessors());
    EXPECT_EQ(WorkerThreadCount(1), 1u);
}

TEST(Processors, OneProcessorAllowedGivesOneThreadWhateverIsAsked)
{
    OneProcessor one;
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(UsableProcessors(), 1u);
    for (unsigned asked : {0u, 1u, 4u, 9u}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(WorkerThreadCount(asked), 1u);
        const std::set<std::thread::id> used = ThreadsUsed(asked);
        ASSERT_EQ(used.size(), 1u);
        EXPECT_EQ(*used.begin(), std::this_thread::get_id()) << "the calling thread does it all";
    }
}

TEST(Processors, AskedThreadsStayWithinTheProcessors)
{
    const unsigned usable = UsableProcessors();
    EXPECT_EQ(WorkerThreadCount(usable + 5), usable);
    EXPECT_LE(ThreadsUsed(usable + 5).size(), usable);
}

} // namespace
} // namespace quav
