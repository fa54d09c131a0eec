#include "engine_fixture.h"

#include <cstdio>
#include <random>
#include <regex>

std::string MaskTimestamp(const std::string& line)
{
    static const std::regex timestamp(R"(^---- .+ \d\d:\d\d:\d\d\.\d\d\d$)");
    return std::regex_match(line, timestamp) ? "---- TS" : line;
}

std::vector<std::string> MaskTimestamps(const std::vector<std::string>& lines)
{
    std::vector<std::string> masked;
    for (const std::string& line : lines) masked.push_back(MaskTimestamp(line));
    return masked;
}

std::vector<std::string> RecordingLog::Lines() const
{
    std::vector<std::string> lines;
    for (const auto& block : blocks)
        for (const std::string& line : block) lines.push_back(MaskTimestamp(line));
    return lines;
}

std::vector<std::vector<std::string>> RecordingLog::BlocksStartingWith(const std::string& text) const
{
    std::vector<std::vector<std::string>> found;
    for (const auto& block : blocks)
        if (!block.empty() && block.front().find(text) != std::string::npos) found.push_back(MaskTimestamps(block));
    return found;
}

TemporaryFolder::TemporaryFolder()
{
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("vantel-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char block[65536];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, count);
    std::fclose(file);
    return bytes;
}

void EngineTest::StartListening(SnifferProtocol protocol)
{
    engine.Settings().protocol = protocol;
    engine.Settings().port = 0;
    engine.Settings().interfaceAddress = "127.0.0.1";
    engine.Start();
    ASSERT_TRUE(view.startErrors.empty()) << view.startErrors.front();
}
