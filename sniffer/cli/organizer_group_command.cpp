// vantel-cli group: the capture organizer without its window.

#include "sniffer/organizer/group_command.h"

#include "suite/command_line.h"

#include <iostream>

using namespace vantel;

namespace {

int RunGroup(const std::vector<std::string>& arguments)
{
    return RunGroupCommand(arguments, std::cout, std::cerr);
}

const suite::RegisterCliCommand registered{{
    .name = "group",
    .summary = "group capture files into folders named by the MD5 digest of their content",
    .help = GroupCommandUsage(),
    .run = &RunGroup,
}};

}  // namespace
