#pragma once

// Minutes that do not depend on each other, shared out over the machine's
// processors: the range is cut into pieces that threads take one after the
// other, the calling thread among them.

#include <cstdint>
#include <functional>

namespace quav {

// Calls work(first, last) for pieces that together cover from..to exactly
// once, on up to `threads` threads (0: one per processor this process may
// run on; never more than those). Between its own pieces the calling thread
// calls progress(minutes done so far), so a progress box is only ever
// touched from the thread that owns it. The first
// exception of a piece is thrown again on the calling thread once every
// thread has ended; the pieces not yet started are then skipped.
void ForMinutePieces(std::int32_t from, std::int32_t to, unsigned threads,
                     const std::function<void(std::int32_t first, std::int32_t last)> &work,
                     const std::function<void(std::int64_t done)> &progress);

} // namespace quav
