#pragma once

#include <filesystem>
#include <string_view>

namespace vistrel {

/// Replaces the file's content with the bytes, or leaves the previous file untouched: the bytes
/// go to a new file beside it, are flushed to the disk and only then renamed over the old one.
/// A symbolic link is followed so that the link itself survives. Throws std::runtime_error
/// (with the system's reason) when any step fails; the file beside it is removed then.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vistrel
