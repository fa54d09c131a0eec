#pragma once

#include <string_view>

namespace vistrel {

/// True for a bare file name: not empty, not "." or "..", no folder separator ('/' or '\').
/// Picture names come from project files made elsewhere, so anything else could reach outside
/// the project folder when a picture is read or copied.
bool IsPlainFileName(std::string_view name);

/// Name the handheld looks for on its memory card and under which it keeps the project.
inline constexpr const char* CardProjectName = "qrcd.xml";

/// True for the card's project name in any case (a memory card is often FAT, where case does
/// not tell names apart): a picture of that name would overwrite the project on the card or
/// on the device.
bool IsCardProjectName(std::string_view name);

}  // namespace vistrel
