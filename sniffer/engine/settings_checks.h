#pragma once
// The checks a value must pass before it goes into SnifferSettings, shared by the configuration
// dialog and vantel-cli so both refuse the same values with the same words.

#include "sniffer/engine/sniffer_settings.h"
#include "suite/error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantel {

/// A refused setting; what() is the warning the user reads ("Invalid port number.").
class SettingsError : public suite::Error {
public:
    using suite::Error::Error;
};

/// The buffer size is a number above 63: the dialog shows the warning and puts "63" in the field.
class BufferSizeTooLargeError : public SettingsError {
public:
    BufferSizeTooLargeError();
};

/// The port of a port text: decimal digits only (no sign, no blanks), 0 to 65535. Otherwise
/// throws "Invalid port number.".
int CheckPortText(std::string_view text);

/// The buffer size in bytes of a text in kB: an integer from 1 to 63, times 1024. A number above
/// 63 throws BufferSizeTooLargeError ("Maximum buffer size is 63kb."); anything else that is
/// not 1 to 63 (empty, 0, not a number) throws "Invalid buffer size.".
int CheckBufferSizeText(std::string_view text);

/// The capture folder as the settings keep it: the text must name an existing folder, else
/// throws "Invalid directory."; the path separator is appended unless it already ends in one.
std::string CheckCaptureFolder(const std::string& text);

/// The interface address: a choice must have been made, else throws "Invalid Interface.".
std::string CheckInterface(const std::string& text);

/// The largest answer one UDP datagram carries over IPv4 (65,535 less the IP and UDP headers);
/// a larger one fails at every send with "Message too long".
inline constexpr std::size_t MaxUdpAnswerBytes = 65507;

/// What Start checks of the settings as a whole: with UDP, the answer to data must fit in one
/// datagram, else throws "The answer to data (N bytes) is larger than a UDP datagram can carry
/// (65507 bytes). Shorten it or choose TCP.".
void CheckAnswersFit(const SnifferSettings& settings);

}  // namespace vantel
