#pragma once
// Where the capture log goes: the main window's log view, standard output, a test's record.

#include <string>
#include <vector>

namespace vantel {

class LogSink {
public:
    virtual ~LogSink() = default;
    /// Adds the lines of one event at the end of the log as one update.
    virtual void AppendLines(const std::vector<std::string>& lines) = 0;
    /// The same for a datagram's block, which a log that cannot keep up may leave out instead of
    /// holding the engine back (the sink then says how many it left out). Returns false when
    /// the block was left out.
    virtual bool AppendDatagramLines(const std::vector<std::string>& lines)
    {
        AppendLines(lines);
        return true;
    }
    /// Empties the log.
    virtual void Clear() = 0;
};

}  // namespace vantel
