#pragma once
// What a device reads from a received project file: the names of the page pictures.

#include <filesystem>
#include <string>
#include <vector>

namespace vistrel::handheld {

/// The "imagen" of every page, in page order, each name once. Raises DeviceError when
/// the file is no project file.
std::vector<std::string> ProjectPictureNames(const std::filesystem::path& projectFile);

}  // namespace vistrel::handheld
