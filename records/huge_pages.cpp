#include "records/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace memory {

bool PreferHugePages(void* p, std::size_t bytes)
{
    if (!p || bytes < kHugeBlockBytes) return false;
    // The whole pages the block lies in: a block of this size is mapped on
    // its own, and its mapping begins on the page that holds the
    // allocator's header, just before the block.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes + page - 1) & ~(page - 1);
    // Only a hint: a system without huge pages refuses it, and the block
    // works on small pages as before.
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0;
}

} // namespace memory
