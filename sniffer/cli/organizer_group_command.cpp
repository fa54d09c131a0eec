// vantel-cli group: the capture organizer without its window.

#include "cli_command.h"
#include "group_command.h"

#include <iostream>

namespace {

int RunGroup(const std::vector<std::string>& arguments) { return RunGroupCommand(arguments, std::cout, std::cerr); }

const bool registered = RegisterCommand({
    "group",
    "group capture files into folders named by the MD5 digest of their content",
    GroupCommandUsage(),
    &RunGroup,
});

}  // namespace
