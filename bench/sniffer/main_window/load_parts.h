#pragma once
// Two parts of the main window's benchmark, each run alone in a process of its own (so the
// peak memory is the part's):
//   --sources  30,000 sources, one datagram each, in one second: the longest stall of the
//              window and whether every source is counted and listed.
//   --bulk     one TCP peer sending a gigabyte (--megabytes N) with the default log budget:
//              the process's peak resident memory, and what Clear All gives back.

#include <wx/app.h>

namespace vantel::bench {

struct SourcesOptions {
    int sources = 30000;
    double seconds = 1.0;
};

struct BulkOptions {
    long megabytes = 1024;
};

wxApp* NewSourcesBench(SourcesOptions options);
wxApp* NewBulkBench(BulkOptions options);

}  // namespace vantel::bench
