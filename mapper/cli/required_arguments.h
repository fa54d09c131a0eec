#pragma once

#include <string>
#include <vector>

namespace vistrel::cli {

/// Throws suite::UsageError unless there are exactly `count` arguments.
void RequireArguments(const std::vector<std::string>& arguments, std::size_t count);

}  // namespace vistrel::cli
