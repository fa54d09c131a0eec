// vantel-cli whois: the WhoIs look-up without its window.

#include "sniffer/whois/whois_command.h"

#include "suite/command_line.h"

#include <iostream>

using namespace vantel;

namespace {

int RunWhois(const std::vector<std::string>& arguments)
{
    return RunWhoisCommand(arguments, std::cout, std::cerr);
}

const suite::RegisterCliCommand registered{{
    .name = "whois",
    .summary = "ask a WhoIs server who owns an address or a domain",
    .help = WhoisCommandUsage(),
    .run = &RunWhois,
}};

}  // namespace
