#include "sniffer/logbuffer/log_budget.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantel {

std::string DroppedLinesNotice(std::uint64_t dropped, std::size_t kept)
{
    return "---- " + std::to_string(dropped) + (dropped == 1 ? " older line" : " older lines") +
           " removed: the log keeps the last " + std::to_string(kept) + " lines";
}

void ReturnFreedMemory()
{
    // The allocator keeps freed blocks for the next allocation; a cleared log of hundreds of
    // megabytes would go on counting against the process until then.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace vantel
