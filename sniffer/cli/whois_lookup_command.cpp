// vantel-cli whois: the WhoIs look-up without its window.

#include "cli_command.h"
#include "whois_command.h"

#include <iostream>

namespace {

int RunWhois(const std::vector<std::string>& arguments) { return RunWhoisCommand(arguments, std::cout, std::cerr); }

const bool registered = RegisterCommand({
    "whois",
    "ask a WhoIs server who owns an address or a domain",
    WhoisCommandUsage(),
    &RunWhois,
});

}  // namespace
