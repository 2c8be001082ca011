#pragma once

// A thread may come to a long run of scalar floating-point code (the
// light/dark pass, the model run) with the upper halves of its vector
// registers still marked in use by wide-vector code that ran before it on
// that thread, such as the drawing of a window; a new thread starts with
// the state of the thread that made it. Scalar code built for any x86-64
// (and the zenith library) then runs several times slower on some
// processors: each of its instructions waits on those upper halves. Marking
// them unused first costs a few cycles.

namespace quav {

// Marks the upper halves of the calling thread's vector registers unused,
// where the processor has them; otherwise does nothing.
void ClearUpperVectorState();

} // namespace quav
