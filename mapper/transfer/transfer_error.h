#pragma once
// The error of the transfer: its text is what the progress dialog shows after
// "Error en la operación: ".

#include "suite/error.h"

#include <string>

namespace vistrel {

class TransferError : public suite::Error {
public:
    using suite::Error::Error;
};

// The texts a transfer fails with.
namespace transfer_text {
inline constexpr const char* CreateSocket = "create socket";
inline constexpr const char* SetOption = "setsockopt rcvbuf error";
inline constexpr const char* Bind = "bind";
inline constexpr const char* Connect = "connect socket";
inline constexpr const char* Closed = "closed socket error";
inline constexpr const char* Receive = "recv error";
inline constexpr const char* Send = "send";
/// Followed by the file name.
inline constexpr const char* CannotOpen = "no pude abrir el archivo ";
/// Followed by the file name: the file changed size or could not be read while it was sent.
inline constexpr const char* CannotRead = "no pude leer el archivo ";
/// Followed by the file name: a frame cannot announce 4 GiB or more.
inline constexpr const char* TooLarge = "archivo demasiado grande ";
/// The device announced a frame longer than a file name can be.
inline constexpr const char* NameTooLong = "nombre demasiado largo";
}  // namespace transfer_text

}  // namespace vistrel
