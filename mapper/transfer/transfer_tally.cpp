/*
 * Adds up what has been sent and words it for the user; sent pictures are kept as a set of names,
 * so a repeated picture adds its bytes but leaves the count alone.
 */
#include "mapper/transfer/transfer_tally.h"

namespace vistrel {

TransferTally::TransferTally(std::size_t pictureCount) : pictureCount_(pictureCount) {}

suite::Progress TransferTally::Stage(const std::string& text) const
{
    return {text, picturesSent_.size(), pictureCount_};
}

suite::Progress TransferTally::Sent(const std::string& file, std::uint64_t bytes)
{
    bytesSent_ += bytes;
    if (!projectFileSent_)
        projectFileSent_ = true;
    else
        picturesSent_.insert(file);
    // After the project file alone the set is still empty, so the text says "imagen 0 de 40".
    return Stage("Transfiriendo imagen " + std::to_string(picturesSent_.size()) + " de " +
                 std::to_string(pictureCount_) + " (" + FormatMegabytes(bytesSent_) + ")");
}

std::string FormatMegabytes(std::uint64_t bytes)
{
    // Rounded to tenths in whole numbers, so the comma needs no locale.
    const std::uint64_t tenths = (bytes + 50'000) / 100'000;
    // 23'450'000 bytes make 235 tenths, "23,5 MB"; one byte less makes "23,4 MB".
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}

}  // namespace vistrel
