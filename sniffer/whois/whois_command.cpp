#include "sniffer/whois/whois_command.h"

#include "sniffer/whois/whois_client.h"
#include "sniffer/whois/whois_lookup.h"
#include "sniffer/whois/whois_services.h"

#include "suite/command_line.h"
#include "suite/printable_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vantel {

namespace {

constexpr const char* kUsage =
    "Usage: vantel-cli whois [OPTIONS] TARGET [SERVER]\n"
    "Asks a WhoIs server (TCP port 43) who owns an address or a domain and prints its answer.\n"
    "SERVER is a host name or a preset such as \"Europe (whois.ripe.net)\"; the default is\n"
    "\"Arin (whois.arin.net)\".\n"
    "  --port N           server port (default 43)\n"
    "  --timeout SECONDS  give up after this long (default 30)\n"
    "  --list             print the preset services and exit\n"
    "  --verbose          print the status texts to standard error\n"
    "  --help             print this help and exit\n"
    "Exit status: 0 answer printed, 1 query failed, 2 usage error.\n";

std::optional<long> ParseNumber(const std::string& text, long low, long high)
{
    long value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// The answer comes from a server on the network and goes to the user's terminal: its line breaks
// and tabs are kept, every other control character is shown escaped so that it cannot act on
// the terminal.
std::string PrintableAnswer(std::string_view answer)
{
    std::string shown;
    std::size_t start = 0;
    while (start < answer.size()) {
        const std::size_t end = std::min(answer.find_first_of("\r\n\t", start), answer.size());
        shown += suite::EscapeControlCharacters(answer.substr(start, end - start));
        if (end == answer.size())
            break;
        const bool lineBreak =
            answer[end] != '\r' || (end + 1 < answer.size() && answer[end + 1] == '\n');
        shown += lineBreak ? std::string(1, answer[end])
                           : suite::EscapeControlCharacters(answer.substr(end, 1));
        start = end + 1;
    }
    return shown;
}

}  // namespace

int RunWhoisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    WhoisOptions options;
    bool verbose = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            out << kUsage;
            return suite::ExitSuccess;
        }
        if (arg == "--list") {
            for (const WhoisService& service : PresetWhoisServices())
                out << WhoisServiceText(service) << "\n";
            return suite::ExitSuccess;
        }
        if (arg == "-v" || arg == "--verbose") {
            verbose = true;
        } else if (arg == "--port" || arg == "--timeout") {
            const std::optional<long> value =
                i + 1 < args.size() ? ParseNumber(args[i + 1], 1, arg == "--port" ? 65535 : 3600)
                                    : std::nullopt;
            if (!value) {
                err << "vantel-cli whois: " << arg << " needs a number\n" << kUsage;
                return suite::ExitUsage;
            }
            if (arg == "--port")
                options.port = static_cast<unsigned short>(*value);
            else
                options.timeout = std::chrono::seconds(*value);
            ++i;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            err << "vantel-cli whois: unknown option " << arg << "\n" << kUsage;
            return suite::ExitUsage;
        } else {
            words.push_back(arg);
        }
    }
    if (words.empty() || words.size() > 2) {
        err << kUsage;
        return suite::ExitUsage;
    }

    const std::string service =
        words.size() == 2 ? words[1] : WhoisServiceText(PresetWhoisServices().front());
    WhoisRequest request;
    try {
        request = PrepareWhoisLookup(words[0], service);
    } catch (const WhoisInputError& refusal) {
        err << "vantel-cli whois: " << refusal.what() << "\n";
        return suite::ExitUsage;
    }

    WhoisClient client(options);
    try {
        const WhoisStatus status = [&](const std::string& text) {
            if (verbose)
                err << suite::EscapeControlCharacters(text) << "\n";
        };
        const std::string answer =
            PrintableAnswer(client.Query(request.host, request.target, status));
        out << answer;
        if (!answer.empty() && answer.back() != '\n')
            out << "\n";
    } catch (const WhoisError& failure) {
        err << "vantel-cli whois: " << suite::EscapeControlCharacters(failure.what()) << "\n";
        return suite::ExitFailure;
    }
    return suite::ExitSuccess;
}

const char* WhoisCommandUsage()
{
    return kUsage;
}

}  // namespace vantel
