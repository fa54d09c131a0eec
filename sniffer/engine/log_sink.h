#pragma once
// Where the capture log goes: the main window's memo, standard output, a test's record.

#include <string>
#include <vector>

class LogSink {
public:
    virtual ~LogSink() = default;
    /// Adds the lines of one event at the end of the log as one update.
    virtual void AppendLines(const std::vector<std::string>& lines) = 0;
    /// Empties the log.
    virtual void Clear() = 0;
};
