#include "bench/support/process_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace suite::bench {

long PeakResidentKib()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::uint64_t ResidentBytes()
{
    // statm counts pages: the whole size first, then the resident ones.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace suite::bench
