#pragma once
// `vantel-cli whois TARGET [SERVER]`: a WhoIs lookup from the command line.

#include "suite/cancel_token.h"
#include "suite/command_arguments.h"

#include <ostream>

namespace vantel {

/// The options of the command: --port N, --timeout SECONDS, --list (the presets) and
/// --verbose or -v (status texts to err).
suite::CommandOptions WhoisCommandOptions();

/// Looks up TARGET (the arguments after "whois": TARGET [SERVER]) and prints the server's
/// answer to out. SERVER is a host name or a preset text such as "Europe (whois.ripe.net)";
/// without it the first preset is asked. Returns 0 when an answer was printed, 1 when the
/// query failed, 2 for a refused lookup, 130 when `cancel` stopped it. Throws
/// suite::UsageError for wrong arguments.
int RunWhoisCommand(const suite::CommandArguments& arguments, std::ostream& out, std::ostream& err,
                    suite::CancelToken& cancel);

/// The command's help text, as --help prints it.
const char* WhoisCommandUsage();

}  // namespace vantel
