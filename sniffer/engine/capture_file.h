#pragma once
// Per-source capture files: every payload from one source is appended, raw, to one file in the
// capture folder named after the source.

#include "suite/error.h"

#include <string>
#include <string_view>

namespace vantel {

/// A payload could not be appended to its capture file; what() says which file and why.
class CaptureFileError : public suite::Error {
public:
    using suite::Error::Error;
};

/// "10.0.0.7_TCP_1025", "10.0.0.7_UDP_53", "10.0.0.7_ICMP". Any character of the address other
/// than a letter, a digit, '.' or '-' becomes '_', so a name never holds a path separator and
/// always stays inside the capture folder.
std::string TcpCaptureName(std::string_view address, int port);
std::string UdpCaptureName(std::string_view address, int port);
std::string IcmpCaptureName(std::string_view address);

/// Appends `bytes` after the last byte of `folder`/`name`, creating the file when missing. The
/// file is held with an exclusive lock while writing; when another writer holds it the append
/// fails. A symbolic link, a FIFO or a folder under that name is refused. An append that fails
/// half-way (disk full) cuts the file back to its previous length. An empty payload touches
/// nothing. Throws CaptureFileError with the user's text.
void AppendCapture(const std::string& folder, const std::string& name, std::string_view bytes);

}  // namespace vantel
