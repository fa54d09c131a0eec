#pragma once

#include "mapper/project/project.h"

#include <string>
#include <vector>

namespace vistrel {

struct Finding {
    std::string where;  ///< "proyecto", "página 2 \"Luces\"", "página 2 \"Luces\", región 3" ...
    std::string message;  ///< the rule's own message, or a description of the problem
};

/// Everything that would keep the project from working on the device: every dialog rule applied
/// to the project, each page and each function (an initial function never edited, all five
/// texts empty, is no function and passes), plus what no dialog checks: picture files that are
/// not bare names, named like the card's project file, symbolic links, missing from the project
/// folder, unreadable or left out for want of memory, jump targets and an initial page that name
/// no page, and page names used twice (only the first is ever found).
std::vector<Finding> FindProblems(const Project& project);

}  // namespace vistrel
