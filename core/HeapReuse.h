#pragma once

namespace quav {

// Asks the C heap to keep large freed blocks for reuse instead of handing
// them back to the system at once. A year-long schedule holds some twenty
// per-minute arrays of 2 to 4 MB; with the default policy each reopen, new
// schedule or resized run gets fresh pages from the system and pays a page
// fault for every 4 KB of them, which costs more than the model run itself.
// Kept blocks are reused by the next schedule or run. Set once per process;
// later calls do nothing.
void KeepFreedArraysForReuse();

} // namespace quav
