/*
 * Runs a WhoIs lookup from the command line: it reads the options, has PrepareWhoisLookup check
 * the target and server, queries the server and prints the answer. Input refused there ends as a
 * usage error before any connection is made. Status texts reach `err` through StatusLines, which
 * QueryWhois receives as its progress sink. The answer itself goes to `out` after its control
 * characters have been escaped, and each kind of failure is mapped to its own exit status.
 */
#include "sniffer/whois/whois_command.h"

#include "sniffer/whois/whois_client.h"
#include "sniffer/whois/whois_lookup.h"
#include "sniffer/whois/whois_services.h"

#include "suite/command_line.h"
#include "suite/printable_text.h"

#include <algorithm>
#include <ostream>

namespace vantel {

namespace {

constexpr const char* UsageText =
    "Usage: vantel-cli whois [OPTIONS] TARGET [SERVER]\n"
    "Asks a WhoIs server (TCP port 43) who owns an address or a domain and prints its answer.\n"
    "SERVER is a host name or a preset such as \"Europe (whois.ripe.net)\"; the default is\n"
    "\"Arin (whois.arin.net)\".\n"
    "  --port N           server port (default 43)\n"
    "  --timeout SECONDS  give up after this long (default 30)\n"
    "  --list             print the preset services and exit\n"
    "  --verbose          print the status texts to standard error\n"
    "  --help             print this help and exit\n"
    "Exit status: 0 answer printed, 1 query failed, 2 usage error, 130 cancelled by Ctrl+C.\n";

// The answer comes from a server on the network and goes to the user's terminal: its line breaks
// and tabs are kept, every other control character is shown escaped so that it cannot act on
// the terminal.
std::string PrintableAnswer(std::string_view answer)
{
    std::string shown;
    std::size_t start = 0;
    while (start < answer.size()) {
        // With no further separator, find_first_of returns npos, and the minimum turns that into
        // the end of the answer.
        const std::size_t end = std::min(answer.find_first_of("\r\n\t", start), answer.size());
        shown += suite::EscapeControlCharacters(answer.substr(start, end - start));
        if (end == answer.size())
            break;
        // A lone CR would send the cursor back to the start of the line, letting later text cover
        // what stands there. One at the very end of the answer counts as lone as well.
        const bool lineBreak =
            answer[end] != '\r' || (end + 1 < answer.size() && answer[end + 1] == '\n');
        shown += lineBreak ? std::string(1, answer[end])
                           : suite::EscapeControlCharacters(answer.substr(end, 1));
        start = end + 1;
    }
    return shown;
}

// --verbose: each status text on a line of its own on standard error.
class StatusLines : public suite::ProgressSink {
public:
    StatusLines(std::ostream& err, bool shown) : err_(err), shown_(shown) {}
    void Report(const suite::Progress& progress) override
    {
        if (shown_)
            err_ << suite::EscapeControlCharacters(progress.text) << "\n";
    }

private:
    std::ostream& err_;
    bool shown_;
};

}  // namespace

// The names have to match those RunWhoisCommand asks for with Has and Value; "-v" is a second
// spelling of "--verbose".
suite::CommandOptions WhoisCommandOptions()
{
    return {.flags = {"--list", "--verbose", "-v"}, .valued = {"--port", "--timeout"}};
}

int RunWhoisCommand(const suite::CommandArguments& arguments, std::ostream& out, std::ostream& err,
                    suite::CancelToken& cancel)
{
    // Handled first, so listing the services needs no target.
    if (arguments.Has("--list")) {
        for (const WhoisService& service : PresetWhoisServices())
            out << WhoisServiceText(service) << "\n";
        return suite::ExitSuccess;
    }
    WhoisOptions options;
    // The limits 1 and 65535 fit an unsigned short, so the cast loses nothing.
    if (const auto port = arguments.Value("--port"))
        options.port = static_cast<unsigned short>(
            suite::IntegerArgument(*port, 1, 65535, "--port needs a number"));
    if (const auto timeout = arguments.Value("--timeout"))
        options.timeout = std::chrono::seconds(
            suite::IntegerArgument(*timeout, 1, 3600, "--timeout needs a number"));
    const bool verbose = arguments.Has("--verbose") || arguments.Has("-v");
    const std::vector<std::string>& words = arguments.Operands(1, 2);

    // Without a second operand the first preset is used, so the order of the presets decides the
    // default that the help text names.
    const std::string service =
        words.size() == 2 ? words[1] : WhoisServiceText(PresetWhoisServices().front());
    WhoisRequest request;
    try {
        // Takes the service as text, whether typed or from a preset, and yields the host and
        // target for the query.
        request = PrepareWhoisLookup(words[0], service);
    } catch (const WhoisInputError& refusal) {
        err << "vantel-cli whois: " << refusal.what() << "\n";
        return suite::ExitUsage;
    }

    StatusLines status(err, verbose);
    try {
        const std::string answer =
            PrintableAnswer(QueryWhois(request.host, request.target, options, cancel, status));
        out << answer;
        // Ends the output with a line break so that the shell prompt starts on its own line; an
        // empty answer prints nothing.
        if (!answer.empty() && answer.back() != '\n')
            out << "\n";
    } catch (const WhoisError& failure) {
        err << "vantel-cli whois: " << suite::EscapeControlCharacters(failure.what()) << "\n";
        // A query can fail at the moment it is cancelled. The token decides, so that Ctrl+C still
        // gives the interrupted status.
        return cancel.IsCancelled() ? suite::ExitInterrupted : suite::ExitFailure;
    } catch (const suite::OperationCancelled&) {
        err << "vantel-cli whois: Lookup cancelled.\n";
        return suite::ExitInterrupted;
    }
    return suite::ExitSuccess;
}

const char* WhoisCommandUsage()
{
    return UsageText;
}

}  // namespace vantel
