/*
 * Sets two limits on glibc's allocator and trims its free heap on request; under another C library
 * both functions do nothing.
 */
#include "engine/io/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void LimitRetainedMemory() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 128 * 1024;
    constexpr int kArenas = 2;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
