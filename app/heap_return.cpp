#include "app/heap_return.h"

#include <malloc.h>

namespace heap {

bool HandBlocksBackWhenFreed()
{
    // Setting either value also keeps the allocator from raising it as it
    // frees large blocks.
    const bool mappedSet = mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes) == 1;
    const bool topSet = mallopt(M_TRIM_THRESHOLD, kKeptTopBytes) == 1;
    return mappedSet && topSet;
}

} // namespace heap
