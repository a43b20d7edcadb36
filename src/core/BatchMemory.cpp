#include "core/BatchMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 64 * 1024 * 1024;
    constexpr int kKeptAtTheTop = 1024 * 1024 * 1024;
    // Blocks below 64 MiB come from the heap rather than their own mapping,
    // the heap grows 64 MiB at a time, and up to 1 GiB freed at its top stays.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TOP_PAD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTheTop);
#endif
}
