// vantel-cli whois: the WhoIs look-up without its window; Ctrl+C cancels it.

#include "sniffer/cli/commands.h"
#include "sniffer/whois/whois_command.h"

#include "suite/interrupt_canceller.h"

#include <iostream>

namespace vantel {
namespace {

int RunWhois(const suite::CommandArguments& arguments)
{
    suite::CancelToken cancel;
    const suite::InterruptCanceller interrupts(cancel);
    return RunWhoisCommand(arguments, std::cout, std::cerr, cancel);
}

}  // namespace

const suite::CliCommand WhoisCommand{
    .name = "whois",
    .summary = "ask a WhoIs server who owns an address or a domain",
    .help = WhoisCommandUsage(),
    .options = WhoisCommandOptions(),
    .run = &RunWhois,
};

}  // namespace vantel
