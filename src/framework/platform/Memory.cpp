#include "framework/platform/Memory.h"

// Any C library header says which library this is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace KRN::Platform {

namespace {

// Blocks from this size up are mapped on their own: a 256 × 256 picture and larger.
constexpr int kLargeBlockBytes = 256 * 1024;

}  // namespace

void MapLargeBlocksSeparately() {
#if defined(__GLIBC__)
    // Setting the bound also stops the allocator from moving it.
    (void)mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace KRN::Platform
