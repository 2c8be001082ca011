#include "core/MinutePieces.h"

#include "core/Processors.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quav {

namespace {

// Small enough for the threads to finish close together and for the
// progress bar to move, large enough that taking a piece costs nothing.
constexpr std::int64_t PieceMinutes = 1440;

} // namespace

void ForMinutePieces(std::int32_t from, std::int32_t to, unsigned threads,
                     const std::function<void(std::int32_t first, std::int32_t last)> &work,
                     const std::function<void(std::int64_t done)> &progress)
{
    if (to < from)
        return;
    const std::int64_t minutes = static_cast<std::int64_t>(to) - from + 1;
    const std::int64_t pieces = (minutes + PieceMinutes - 1) / PieceMinutes;
    threads = static_cast<unsigned>(std::min<std::int64_t>(WorkerThreadCount(threads), pieces));

    std::atomic<std::int64_t> nextPiece{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;

    // Takes pieces until none is left; true when it did one.
    const auto takePiece = [&]() {
        if (failed.load(std::memory_order_relaxed))
            return false;
        const std::int64_t piece = nextPiece.fetch_add(1, std::memory_order_relaxed);
        if (piece >= pieces)
            return false;
        const std::int64_t first = from + piece * PieceMinutes;
        const std::int64_t last = std::min<std::int64_t>(to, first + PieceMinutes - 1);
        try {
            work(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last));
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
        done.fetch_add(last - first + 1, std::memory_order_release);
        return true;
    };

    std::vector<std::thread> helpers;
    helpers.reserve(threads > 0 ? threads - 1 : 0);
    try {
        for (unsigned i = 1; i < threads; ++i)
            helpers.emplace_back([&] {
                while (takePiece()) {
                }
            });
    } catch (const std::system_error &) {
        // No more threads to be had: the ones started and this one do it all.
    }
    while (takePiece())
        if (!failed)
            progress(done.load(std::memory_order_acquire));
    for (std::thread &t : helpers)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    progress(done.load(std::memory_order_acquire));
}

} // namespace quav
