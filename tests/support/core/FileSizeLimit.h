#pragma once

// Runs a step with every file this process writes stopped at a size, as on
// a full disk: a write past the limit fails (EFBIG) instead of ending the
// process with SIGXFSZ. The limit and the signal's handling are put back
// when the step is done, also when it throws. Header only: the library
// tests use it without the rest of the test support.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include <sys/resource.h>

namespace quav::test {

template <typename Step>
auto WithFileSizeLimit(std::uint64_t bytes, Step &&step) -> decltype(step())
{
    rlimit before{};
    if (getrlimit(RLIMIT_FSIZE, &before) != 0) {
        ADD_FAILURE() << "the file size limit cannot be read";
        return step();
    }
    struct Restore
    {
        rlimit limit;
        void (*handler)(int);
        ~Restore()
        {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore{before, std::signal(SIGXFSZ, SIG_IGN)};
    rlimit small = before;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0)
        ADD_FAILURE() << "the file size limit cannot be set to " << bytes << " bytes";
    return step();
}

} // namespace quav::test
