#include "sniffer/engine/timestamp.h"

#include <langinfo.h>

#include <array>
#include <cstdio>
#include <ctime>

namespace vantel {

std::string ShortDateFormat()
{
    const char* format = nl_langinfo(D_FMT);
    if (format == nullptr || *format == '\0')
        return "%m/%d/%y";
    return format;
}

std::string FormatTimestamp(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);

    std::array<char, 128> date{};
    // The pattern is the locale's own short date format, not text from outside.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const std::size_t length =
        std::strftime(date.data(), date.size(), ShortDateFormat().c_str(), &local);
#pragma GCC diagnostic pop

    // to_time_t truncates toward zero on this platform's clock; take the milliseconds of the
    // same whole second so the two parts always agree.
    const auto since_second = when - system_clock::from_time_t(seconds);
    const auto millis = duration_cast<milliseconds>(since_second).count();

    std::array<char, 32> time{};
    std::snprintf(time.data(), time.size(), " %02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(millis < 0 ? 0 : millis % 1000));
    return std::string(date.data(), length) + time.data();
}

std::string FormatTimestamp()
{
    return FormatTimestamp(std::chrono::system_clock::now());
}

}  // namespace vantel
