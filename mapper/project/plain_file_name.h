#pragma once

#include <string_view>

namespace vistrel {

/// True for a bare file name: not empty, not "." or "..", no folder separator ('/' or '\').
/// Picture names come from project files made elsewhere, so anything else could reach outside
/// the project folder when a picture is read or copied.
bool IsPlainFileName(std::string_view name);

}  // namespace vistrel
