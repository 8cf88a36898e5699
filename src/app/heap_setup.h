#pragma once
// The game's heap, set up once at the start of the executable, before its static set-up.

namespace gw {

// Level starts free one scene and build the next of about the same size, and a load touches
// tens of megabytes of fresh memory. So the heap keeps what it frees (instead of handing it back
// to the kernel and faulting it in again page by page), and grows once by a reserve that the
// kernel may back with huge pages: a few hundred page faults instead of a few thousand.
// Linux with glibc only; elsewhere it does nothing.
void prepareHeap();

}  // namespace gw
