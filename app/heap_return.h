#pragma once
// The memory a reload no longer needs goes back to the system as it is
// freed, so that nothing has to trim the heap afterwards. A reload builds its
// lists anew, reads ahead into lists of its own and frees the old ones and
// those; left to itself the C library's allocator raises the size from which
// it maps a block on its own to the largest block freed so far, so that from
// the second reload on the lists' blocks came from the heap, and their pages
// stayed resident once freed: a planner's process held nearly twice what its
// bars need. A trim of the whole heap hands them back, but it walks every
// arena under the arena's lock and held the window's thread for a second and
// more on a large board, in a planner's click or drag.
namespace heap {

// A block of this size or more is mapped on its own and unmapped when freed:
// the blocks of the records' lists, the read-ahead's lists and the row
// buffers of a fetch. The records' strings and the index entries stay in the
// heap, where most blocks freed by a reload are taken again by the next.
inline constexpr int kMappedBlockBytes = 128 * 1024;
// Free memory at the top of an arena beyond this goes back at once.
inline constexpr int kKeptTopBytes = 1024 * 1024;

// Sets the allocator so, once for the process (the main window's start
// calls it); false when the allocator does not take the setting (a
// sanitizer's own allocator).
bool HandBlocksBackWhenFreed();

} // namespace heap
