#pragma once

namespace KRN::Platform {

// Makes every large block (decoded pictures and sounds, whole files read at once) a mapping
// of its own that goes back to the system when freed. Left to itself the allocator raises
// that bound to the largest block freed so far, and then keeps the pixels of pictures decoded
// on other threads in heaps that rarely shrink, so a game would stay as big as its loading
// peak. Call it once, early.
void MapLargeBlocksSeparately();

}  // namespace KRN::Platform
