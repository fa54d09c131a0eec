#pragma once
// How far a network transfer is, as the progress dialog says it: which picture of how many has
// gone out and how many bytes in all ("Transfiriendo imagen 12 de 40 (23,4 MB)").

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "mapper/transfer/transfer_job.h"
#include "suite/progress.h"

namespace vistrel {

class TransferTally {
public:
    /// `pictureCount`: how many different pictures the project has.
    explicit TransferTally(std::size_t pictureCount);

    /// Takes one report of the exchange (in order) and returns what to show after it. The
    /// project file counts in the bytes, not as a picture; a picture asked for twice counts
    /// once.
    suite::Progress Add(const TransferProgress& report);

private:
    std::size_t pictureCount_;
    std::set<std::string> picturesSent_;
    bool projectFileSent_ = false;
    std::uint64_t bytesSent_ = 0;
};

/// "23,4 MB": millions of bytes with one decimal after a comma.
std::string FormatMegabytes(std::uint64_t bytes);

}  // namespace vistrel
