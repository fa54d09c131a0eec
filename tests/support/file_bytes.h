#pragma once
// Whole files as bytes, for fixtures and for checking what a program wrote.

#include <filesystem>
#include <string>
#include <string_view>

namespace suite::test {

/// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

/// Creates or replaces the file; throws std::runtime_error when it cannot be written.
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace suite::test
