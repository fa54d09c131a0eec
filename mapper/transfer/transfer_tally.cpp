#include "mapper/transfer/transfer_tally.h"

#include <cstdio>

namespace vistrel {

TransferTally::TransferTally(std::size_t pictureCount) : pictureCount_(pictureCount) {}

suite::Progress TransferTally::Add(const TransferProgress& report)
{
    if (report.stage != TransferStage::FileSent)
        return {report.text, picturesSent_.size(), pictureCount_};
    bytesSent_ += report.bytes;
    // The first file of every exchange is the project file; the rest are pictures.
    if (!projectFileSent_)
        projectFileSent_ = true;
    else
        picturesSent_.insert(report.file);
    return {"Transfiriendo imagen " + std::to_string(picturesSent_.size()) + " de " +
                std::to_string(pictureCount_) + " (" + FormatMegabytes(bytesSent_) + ")",
            picturesSent_.size(), pictureCount_};
}

std::string FormatMegabytes(std::uint64_t bytes)
{
    // Rounded to tenths in whole numbers, so the comma needs no locale.
    const std::uint64_t tenths = (bytes + 50'000) / 100'000;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}

}  // namespace vistrel
