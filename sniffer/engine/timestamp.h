#pragma once
// The timestamp of the capture log: local date in the user's short date format, one blank,
// local time as hh:mm:ss.zzz.

#include <chrono>
#include <string>

namespace vantel {

/// The short date format of the current locale's LC_TIME (nl_langinfo(D_FMT)), as a strftime
/// pattern. Programs call setlocale(LC_ALL, "") at start so that this follows the user's
/// environment; under the "C" locale it is "%m/%d/%y".
std::string ShortDateFormat();

/// The timestamp of the given moment.
std::string FormatTimestamp(std::chrono::system_clock::time_point when);

/// The timestamp of now.
std::string FormatTimestamp();

}  // namespace vantel
