/*
 * Parses the handheld simulator's command line into SimOptions, starting from the defaults and
 * overwriting them option by option. Bad input is thrown as UsageError and a request for help
 * comes back as an empty optional, so nothing here prints or exits; that is left to the caller.
 * Numbers go through ParseNumber with a range for each option, and the misbehaviour modes are
 * reduced to an enum value plus, where needed, a name to ask for.
 */
#include "tools/mapper/handheld-sim/sim_options.h"

#include <charconv>
#include <string_view>

namespace vistrel::handheld {

const char* const SimHelpText = R"(Usage: handheld-sim [options] FOLDER

Acts as the handheld device that receives a Vistrel project over the network: sends the
request "<GETPROYECTO>" by UDP to Vistrel, accepts Vistrel's TCP connection, receives the
project file (stored as FOLDER/qrcd.xml), asks for every page picture it names (stored in
FOLDER under its own name), then sends "<FIN>".

Options:
  --to ADDRESS         Vistrel's computer, or a broadcast address such as 192.168.1.255
                       (default 127.0.0.1)
  --udp-port N         UDP port Vistrel waits on (default 9835)
  --tcp-port N         TCP port on which this device accepts Vistrel (default 9835)
  --interval SECONDS   repeat the request this often until Vistrel connects (default 1)
  --timeout SECONDS    give up after this long in all (default 60)
  --no-pictures        send "<FIN>" right after the project file
  --misbehave MODE     after the project file, misbehave and check that Vistrel ends the
                       connection without sending anything more. MODE is one of:
                         huge-length    announce a frame of 4294967295 bytes
                         outside-name   ask for ../../etc/passwd
                         absolute-name  ask for /etc/passwd
                         empty-name     ask for an empty name
                         hang-up        hang up in the middle of a frame
                         silent         send nothing, wait for Vistrel to hang up
  --ask-outside NAME   like outside-name, asking for NAME
  -h, --help           show this text
      --version        show the version

Exit status: 0 the transfer, or the check after a misbehaviour, went as expected;
1 it did not (the reason is printed); 2 bad command line.
)";

namespace {

long ParseNumber(std::string_view option, std::string_view text, long low, long high)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks and takes no plus sign, and it reports overflow as an error. The
    // test on `end` refuses trailing text: "98x" stops at the 'x'. Both limits are inclusive.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError{"bad value for " + std::string(option) + ": " + std::string(text)};
    }
    return value;
}

void SetMisbehaviour(SimOptions& options, std::string_view mode)
{
    if (mode == "huge-length") {
        options.misbehaviour = Misbehaviour::HugeLength;
    } else if (mode == "outside-name" || mode == "absolute-name" || mode == "empty-name") {
        // Three modes share one behaviour and differ only in the name that is sent, so a further
        // bad name needs no new enum value.
        options.misbehaviour = Misbehaviour::AskOutside;
        options.outsideName = mode == "outside-name"    ? "../../etc/passwd"
                              : mode == "absolute-name" ? "/etc/passwd"
                                                        : "";
    } else if (mode == "hang-up") {
        options.misbehaviour = Misbehaviour::HangUp;
    } else if (mode == "silent") {
        options.misbehaviour = Misbehaviour::Silent;
    } else {
        throw UsageError{"unknown --misbehave mode: " + std::string(mode)};
    }
}

}  // namespace

std::optional<SimOptions> ParseSimOptions(int argc, char** argv)
{
    SimOptions options;
    bool haveFolder = false;
    for (int i = 1; i < argc; ++i) {
        // A view into argv, which lasts as long as the program. It keeps naming the option after
        // value() has moved the index on, so error messages show the option and not its value.
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                throw UsageError{std::string(arg) + " needs a value"};
            }
            return argv[++i];
        };
        // Takes whole seconds from 1 up to a day and converts them: "5" becomes 5000 ms. Zero is
        // refused, so the request interval cannot turn into a loop without a pause.
        auto seconds = [&]() {
            return std::chrono::milliseconds(1000 * ParseNumber(arg, value(), 1, 86400));
        };
        // Stops at once, before the check for FOLDER, so help needs no other argument. An error
        // further left is still thrown first.
        if (arg == "-h" || arg == "--help") {
            return std::nullopt;
        } else if (arg == "--to") {
            options.to = value();
        } else if (arg == "--udp-port") {
            options.udpPort = static_cast<std::uint16_t>(ParseNumber(arg, value(), 1, 65535));
        } else if (arg == "--tcp-port") {
            options.tcpPort = static_cast<std::uint16_t>(ParseNumber(arg, value(), 1, 65535));
        } else if (arg == "--interval") {
            options.interval = seconds();
        } else if (arg == "--timeout") {
            options.timeout = seconds();
        } else if (arg == "--no-pictures") {
            options.noPictures = true;
        } else if (arg == "--misbehave") {
            SetMisbehaviour(options, value());
        } else if (arg == "--ask-outside") {
            // Sets the same two fields as --misbehave, so when both are given the later one
            // decides the behaviour.
            options.misbehaviour = Misbehaviour::AskOutside;
            options.outsideName = value();
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError{"unknown option: " + std::string(arg)};
        } else if (haveFolder) {
            throw UsageError{"only one FOLDER may be given"};
        } else {
            // The flag, not the path, records that a folder was given, so a second one is refused
            // whatever the first contained.
            options.folder = arg;
            haveFolder = true;
        }
    }
    if (!haveFolder) {
        throw UsageError{"FOLDER is missing"};
    }
    return options;
}

}  // namespace vistrel::handheld
