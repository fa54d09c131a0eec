/*
 * Turns the simulator's command line into a SimOptions value and decides whether a received
 * command fits a fault pattern. ParseSimOptions walks the arguments once, left to right; an option
 * with a value takes it from the next argument, and numeric values pass through Number before they
 * are stored. Help, version and bad input end the process from inside the parser, so a caller that
 * gets a SimOptions back has no error to check. Patterns are stored as typed and only interpreted
 * when CommandMatches compares them with a command.
 */
#include "tools/composer/qtr512-sim/sim_options.h"

#include "suite_version.h"

#include <cstdlib>
#include <iostream>

namespace tramelo::sim {

namespace {

constexpr const char* HelpText = R"(Usage: qtr512-sim [OPTION]...
Simulated QTR512 controller. Creates a pseudo-terminal set up like the controller's line
(9600 baud, 8 data bits, 1 stop bit, raw; a pseudo-terminal has no parity bit), prints its
path on the first line of standard output and answers on it as a QTR512 does, until
interrupted (Ctrl+C).

Point Tramelo at it with TRAMELO_SERIAL_PORTS=<path>.

Options:
  --memory FILE       keep the controller's memory in FILE: loaded at start, saved after
                      changes, so that a program written can be read back by a later run
  --link PATH         keep a symbolic link PATH to the pseudo-terminal (it stays valid when
                      the line is hung up and a new pseudo-terminal is made)
  --pace              send and take bytes at the real line speed, 9600 8E1 (11 bits a byte)
  --delay MS          answer slowly: wait MS milliseconds before every reply line (the
                      identification excepted)
  --erase-ms MS       time the erase command takes, with progress lines (default 300)
  --learn-ms MS       time until a learnt code appears, with progress lines (default 1500)
  --byte-timeout MS   silence that abandons a binary write (default 300)
Faults (each fires once, then the simulator behaves again, unless --repeat):
  --silent            never answer anything (a dead controller; always)
  --silent-on CMD     give no echo and no answer to command CMD
  --refuse CMD        answer "?" to command CMD
  --flood-on CMD      echo CMD, then send bytes without a line end until the host sends again
  --chatter-on CMD    echo CMD, then send progress lines, never "ok", until the host sends again
  --bad-ack N         acknowledge data byte N (1 = first) of a binary write with "x"
  --hang-up-after N   hang up the line after N data bytes of a binary write, then make a
                      new pseudo-terminal (its path is printed; --link follows it)
  --announce N        ask for N bytes in binary writes instead of 512
  --repeat            faults fire every time
  --verbose           log every command on standard error
  --help              show this help and exit
  --version           show the version and exit
CMD is a command as the host sends it (without CR), for example X, "T B3" or D5; a final
"*" matches every command that begins with the text before it (D*).

Protocol: commands end with CR, replies with CR LF. "H" is answered with the
identification line "QTR512 2012.02.07" and "ok", without echo; every other command is
echoed, then answered with its data lines, progress lines (beginning with ".") and "ok" or
"?". U<slot> sends "BYTES 512", the bytes and four lines ending with "ok"; D<slot> asks
"BYTES 512" and acknowledges every byte with "." ("/" at the end of a 32-byte block).
)";

// Exits with status 2 and never returns, which lets Number and the value lambda carry on after
// their checks without an error path of their own.
[[noreturn]] void Usage(const std::string& problem)
{
    std::cerr << "qtr512-sim: " << problem << "\nTry 'qtr512-sim --help' for more information.\n";
    std::exit(2);
}

long Number(const std::string& option, const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol leaves `end` at the first character it cannot use, so "30x" is refused because `end`
    // points at 'x'. An empty text needs its own test: there `end` already sits on the terminator
    // and the value would pass as 0. Zero itself is accepted.
    if (*text == '\0' || *end != '\0' || value < 0)
        Usage("invalid number for " + option + ": " + text);
    return value;
}

}  // namespace

SimOptions ParseSimOptions(int argc, char** argv)
{
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Moves the loop's own index on to the value, so the next round starts after it: with
        // "--delay 50 --pace", `i` goes from "--delay" to "50" here and the loop's increment then
        // reaches "--pace". The value is taken whatever it looks like, even with a leading dash.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                Usage("option " + option + " needs a value");
            return argv[++i];
        };
        // Acts as soon as it is reached. A bad option further left has already ended the run with
        // status 2; anything further right is not looked at.
        if (option == "--help" || option == "-h") {
            std::cout << HelpText;
            std::exit(0);
        }
        if (option == "--version") {
            std::cout << "qtr512-sim " << SuiteVersion << '\n';
            std::exit(0);
        }
        // A single-valued option given twice keeps the last value, while the pattern options
        // append, so several commands can each have the same fault. Passing 0 to --bad-ack,
        // --hang-up-after or --announce stores the same value as leaving the option out.
        if (option == "--memory")
            options.memoryPath = value();
        else if (option == "--link")
            options.linkPath = value();
        else if (option == "--pace")
            options.pace = true;
        else if (option == "--silent")
            options.silent = true;
        else if (option == "--repeat")
            options.repeat = true;
        else if (option == "--verbose")
            options.verbose = true;
        else if (option == "--delay")
            options.delayMs = static_cast<int>(Number(option, value()));
        else if (option == "--erase-ms")
            options.eraseMs = static_cast<int>(Number(option, value()));
        else if (option == "--learn-ms")
            options.learnMs = static_cast<int>(Number(option, value()));
        else if (option == "--byte-timeout")
            options.byteTimeoutMs = static_cast<int>(Number(option, value()));
        else if (option == "--silent-on")
            options.silentOn.emplace_back(value());
        else if (option == "--refuse")
            options.refuse.emplace_back(value());
        else if (option == "--flood-on")
            options.floodOn.emplace_back(value());
        else if (option == "--chatter-on")
            options.chatterOn.emplace_back(value());
        else if (option == "--bad-ack")
            options.badAck = Number(option, value());
        else if (option == "--hang-up-after")
            options.hangUpAfter = Number(option, value());
        else if (option == "--announce")
            options.announce = Number(option, value());
        else
            Usage("unknown option " + option);
    }
    return options;
}

bool CommandMatches(const std::string& pattern, const std::string& command)
{
    // "D*" becomes the prefix "D" and matches both "D5" and a bare "D"; "*" alone leaves an empty
    // prefix and matches every command. The emptiness test must come first because back() is
    // undefined on an empty string. A star anywhere but at the end is an ordinary character.
    if (!pattern.empty() && pattern.back() == '*')
        return command.starts_with(pattern.substr(0, pattern.size() - 1));
    return command == pattern;
}

}  // namespace tramelo::sim
