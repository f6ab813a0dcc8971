// Gives heap pages that the program has freed back to the system. The C
// library keeps freed memory for reuse, per thread arena; after a burst of
// large short-lived allocations on workers (parsing level sets) that memory
// would otherwise stay resident for the whole run.
//
//   engine::LimitRetainedMemory();  // first thing in main
//   engine::ReleaseFreedMemory();   // after the start-up load
//
// LimitRetainedMemory makes every large block (128 KiB and up: decoded
// pixels, level-set texts) its own mapping, returned as soon as it is freed,
// where the C library would otherwise raise that threshold as the program
// frees large blocks and keep them in its heap; and it caps the arenas that
// worker threads add. Call it before any thread starts.
// Any thread; it costs a walk over the free lists, so call it at rare points.
#pragma once

namespace engine {

void LimitRetainedMemory();
void ReleaseFreedMemory();

}  // namespace engine
