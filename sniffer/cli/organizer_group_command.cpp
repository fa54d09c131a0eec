// vantel-cli group: the capture organizer without its window.

#include "sniffer/cli/commands.h"
#include "sniffer/organizer/group_command.h"
#include "suite/interrupt_canceller.h"
#include "suite/terminal_progress.h"

#include <iostream>

namespace vantel {
namespace {

int RunGroup(const suite::CommandArguments& arguments)
{
    // Ctrl+C and SIGTERM stop the grouping cleanly, never in the middle of a move.
    suite::CancelToken cancel;
    const suite::InterruptCanceller interrupts(cancel);
    suite::TerminalProgress progress(GroupProgressOptions());
    return RunGroupCommand(arguments, cancel, progress, std::cout, std::cerr);
}

}  // namespace

const suite::CliCommand GroupCommand{
    .name = "group",
    .summary = "group capture files into folders named by the MD5 digest of their content",
    .help = GroupCommandUsage(),
    .run = &RunGroup,
};

}  // namespace vantel
