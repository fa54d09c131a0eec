/*
 * Turns what the engine logged into text that tests can compare exactly, and starts the engine on
 * loopback. Log lines are copied out of the recorded blocks with their timestamps masked, so the
 * blocks themselves keep the real times. Dump rows come from the same AppendDump that tests can
 * use to build their expected lines.
 */
#include "tests/sniffer/engine/engine_fixture.h"

#include "sniffer/engine/hex_dump.h"

#include <regex>

namespace vantel {

std::vector<std::string> DumpRows(std::string_view bytes, int bufferSize)
{
    std::vector<std::string> rows;
    AppendDump(rows, bytes, bufferSize);
    return rows;
}

std::string MaskTimestamp(const std::string& line)
{
    // The date part may be anything, but the line must end in a time with milliseconds, so "----
    // Data Sent" stays as it is. Being static, the pattern is compiled once.
    static const std::regex timestamp(R"(^---- .+ \d\d:\d\d:\d\d\.\d\d\d$)");
    return std::regex_match(line, timestamp) ? "---- TS" : line;
}

std::vector<std::string> MaskTimestamps(const std::vector<std::string>& lines)
{
    std::vector<std::string> masked;
    for (const std::string& line : lines)
        masked.push_back(MaskTimestamp(line));
    return masked;
}

std::vector<std::string> RecordingLog::Lines() const
{
    std::vector<std::string> lines;
    for (const auto& block : blocks)
        for (const std::string& line : block)
            lines.push_back(MaskTimestamp(line));
    return lines;
}

std::vector<std::vector<std::string>> RecordingLog::BlocksStartingWith(
    const std::string& text) const
{
    std::vector<std::vector<std::string>> found;
    // The text may stand anywhere in the first line, not just at its start. The check for an empty
    // block must come first, as front() needs an element.
    for (const auto& block : blocks)
        if (!block.empty() && block.front().find(text) != std::string::npos)
            found.push_back(MaskTimestamps(block));
    return found;
}

void EngineTest::StartListening(SnifferProtocol protocol)
{
    engine.Settings().protocol = protocol;
    engine.Settings().port = 0;
    engine.Settings().interfaceAddress = "127.0.0.1";
    engine.Start();
    // A fatal assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(view.startErrors.empty()) << view.startErrors.front();
}

}  // namespace vantel
