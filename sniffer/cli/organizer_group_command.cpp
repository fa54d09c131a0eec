// vantel-cli group: the capture organizer without its window.

#include "sniffer/cli/commands.h"
#include "sniffer/organizer/group_command.h"

#include <iostream>

namespace vantel {
namespace {

int RunGroup(const suite::CommandArguments& arguments)
{
    return RunGroupCommand(arguments, std::cout, std::cerr);
}

}  // namespace

const suite::CliCommand GroupCommand{
    .name = "group",
    .summary = "group capture files into folders named by the MD5 digest of their content",
    .help = GroupCommandUsage(),
    .run = &RunGroup,
};

}  // namespace vantel
