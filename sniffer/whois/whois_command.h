#pragma once
// `vantel-cli whois TARGET [SERVER]`: a WhoIs lookup from the command line.

#include <ostream>
#include <string>
#include <vector>

namespace vantel {

/// Looks up the target (args are the words after "whois") and prints the server's answer to
/// out. SERVER is a host name or a preset text such as "Europe (whois.ripe.net)"; without it
/// the first preset is asked. Options: --port N, --timeout SECONDS, --list (the presets),
/// --verbose (status texts to err), --help. Returns 0 when an answer was printed, 1 when the
/// query failed, 2 for a usage error or a refused lookup.
int RunWhoisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The command's help text, as --help prints it.
const char* WhoisCommandUsage();

}  // namespace vantel
