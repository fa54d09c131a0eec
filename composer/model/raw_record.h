#pragma once
// A raw infrared record as the controller stores it: a slot name and 512 bytes.

#include "suite/error.h"

#include <string>
#include <vector>

namespace tramelo {

struct RawRecord {
    std::string name;
    std::vector<unsigned char> bytes;  // always RawRecordSize bytes
};

inline constexpr std::size_t RawRecordSize = 512;

/// A raw command line that cannot be turned into bytes; what() is the user's text.
class RawRecordError : public suite::Error {
public:
    using suite::Error::Error;
};

/// Turns a raw command line ("C" name " " 1024 hex digits, Windows-1252) into its name and
/// 512 bytes.
/// Throws RawRecordError with "error de sintaxis en crudo <line>" or
/// "error en longitud de crudo serializado" (UTF-8); the caller shows it and skips the line.
RawRecord RawRecordToBytes(const std::string& line);

}  // namespace tramelo
