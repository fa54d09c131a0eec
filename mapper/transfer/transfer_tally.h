#pragma once
// How far a network transfer is, as the user reads it: which picture of how many has gone out
// and how many bytes in all ("Transfiriendo imagen 12 de 40 (23,4 MB)").

#include "suite/progress.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace vistrel {

class TransferTally {
public:
    /// `pictureCount`: how many different pictures the project has.
    explicit TransferTally(std::size_t pictureCount);

    /// A stage of the exchange ("Esperando conexión . . .") with the pictures counted so far.
    [[nodiscard]] suite::Progress Stage(const std::string& text) const;
    /// Takes one file sent (in order) and returns what to show after it. The first file of
    /// every exchange is the project file: it counts in the bytes, not as a picture; a picture
    /// asked for twice counts once.
    suite::Progress Sent(const std::string& file, std::uint64_t bytes);

    [[nodiscard]] std::size_t PicturesSent() const { return picturesSent_.size(); }
    [[nodiscard]] std::uint64_t BytesSent() const { return bytesSent_; }

private:
    std::size_t pictureCount_;
    std::set<std::string> picturesSent_;
    bool projectFileSent_ = false;
    std::uint64_t bytesSent_ = 0;
};

/// "23,4 MB": millions of bytes with one decimal after a comma.
std::string FormatMegabytes(std::uint64_t bytes);

}  // namespace vistrel
