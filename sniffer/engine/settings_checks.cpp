/*
 * Turns texts the user typed into checked setting values, or throws SettingsError with the warning
 * to show. Each check stands alone and keeps no state; CheckAnswersFit looks at finished settings
 * instead of a text.
 */
#include "sniffer/engine/settings_checks.h"

#include <filesystem>
#include <string>

namespace vantel {

namespace {

// An empty text fails too, as do "+80" and " 80", so DigitsValue meets digits only.
bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// The value of a digit string, saturated so a long run of digits cannot overflow.
long long DigitsValue(std::string_view text)
{
    // Stops once past a billion, far above each limit tested here: "99999999999" returns
    // 9999999999 after ten digits, which is still refused as too large.
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000)
            return value;
    }
    return value;
}

}  // namespace

BufferSizeTooLargeError::BufferSizeTooLargeError() : SettingsError("Maximum buffer size is 63kb.")
{}

int CheckPortText(std::string_view text)
{
    if (!AllDigits(text))
        throw SettingsError("Invalid port number.");
    const long long port = DigitsValue(text);
    if (port > 65535)
        throw SettingsError("Invalid port number.");
    return static_cast<int>(port);
}

int CheckBufferSizeText(std::string_view text)
{
    if (!AllDigits(text))
        throw SettingsError("Invalid buffer size.");
    // The upper limit has its own error type so the caller can tell it apart: "64" throws
    // BufferSizeTooLargeError, "0" the plain error, and "63" gives 64512 bytes.
    const long long kilobytes = DigitsValue(text);
    if (kilobytes > 63)
        throw BufferSizeTooLargeError();
    if (kilobytes < 1)
        throw SettingsError("Invalid buffer size.");
    return static_cast<int>(kilobytes) * 1024;
}

std::string CheckCaptureFolder(const std::string& text)
{
    // With the error code, a path that cannot be examined counts as no directory instead of
    // throwing a filesystem error.
    std::error_code error;
    if (text.empty() || !std::filesystem::is_directory(text, error))
        throw SettingsError("Invalid directory.");
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    return text.back() == separator ? text : text + separator;
}

// Only emptiness is tested; whether the text is a usable address shows when the listener opens.
std::string CheckInterface(const std::string& text)
{
    if (text.empty())
        throw SettingsError("Invalid Interface.");
    return text;
}

// An answer of exactly 65507 bytes passes and 65508 is refused. Other protocols are not limited
// here.
void CheckAnswersFit(const SnifferSettings& settings)
{
    if (settings.protocol != SnifferProtocol::UDP || settings.onDataInData.empty())
        return;
    const std::size_t size = settings.onDataInData.front().size();
    if (size > MaxUdpAnswerBytes)
        throw SettingsError("The answer to data (" + std::to_string(size) +
                            " bytes) is larger than a UDP datagram can carry (" +
                            std::to_string(MaxUdpAnswerBytes) +
                            " bytes). Shorten it or choose TCP.");
}

}  // namespace vantel
