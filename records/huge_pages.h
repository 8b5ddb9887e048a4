#pragma once
// A list's large blocks are backed by huge pages where the system offers
// them on request. A reload fills its board list's blocks afresh, and each
// small page of a fresh block is a fault of its own when first written: on
// a board of hundreds of thousands of activity lines those faults were a
// fifth of the window thread's reload. A huge page is one fault for 512 of
// them. The hint changes nothing else: the memory is allocated, freed and
// handed back as before, and without the system's support it is ignored.
#include <cstddef>

namespace memory {

// From this size on a block asks for huge pages (the size of one on x86-64).
inline constexpr std::size_t kHugeBlockBytes = std::size_t(2) << 20;

// Asks the system to back the pages holding [p, p + bytes) with huge pages
// when bytes is at least kHugeBlockBytes; does nothing below that size.
// False when nothing was asked or the system refused.
bool PreferHugePages(void* p, std::size_t bytes);

} // namespace memory
