#pragma once

// How many threads work shared out over the processors may use: the
// processors this process may run on (its CPU affinity mask, as `taskset`
// or a container sets it), not every processor the machine has.

namespace quav {

// The processors the calling thread may run on; at least 1.
unsigned UsableProcessors();

// Threads for a piece of work: `asked` (0: one per usable processor), never
// more than the usable processors.
unsigned WorkerThreadCount(unsigned asked);

} // namespace quav
