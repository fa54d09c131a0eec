#pragma once
// Command-line options of the simulated controller.

#include <string>
#include <vector>

namespace tramelo::sim {

struct SimOptions {
    std::string memoryPath;  // memory kept in this file between runs
    std::string linkPath;    // symbolic link kept pointing at the current pseudo-terminal
    bool pace = false;       // bytes at the real line speed (9600 8E1, 11 bits a byte)
    bool silent = false;     // never answers anything
    bool repeat = false;     // faults fire every time instead of once
    bool verbose = false;
    int delayMs = 0;  // wait before every reply line
    int eraseMs = 300;
    int learnMs = 1500;
    int byteTimeoutMs = 300;  // gap in a binary write after which the transfer is abandoned
    std::vector<std::string> silentOn;   // commands left without any answer
    std::vector<std::string> refuse;     // commands answered "?"
    std::vector<std::string> floodOn;    // commands answered with bytes that never end a line
    std::vector<std::string> chatterOn;  // commands answered with progress lines, never "ok"
    long badAck = 0;       // data byte (1 = first) of a binary write acknowledged wrongly
    long hangUpAfter = 0;  // data bytes of a binary write after which the line hangs up
    long announce = 0;     // byte count asked for in binary writes instead of 512
};

/// Parses the arguments; prints help or an error and exits where the command line asks.
SimOptions ParseSimOptions(int argc, char** argv);

/// True when `command` matches `pattern`: equal, or starting with it when it ends in '*'.
bool CommandMatches(const std::string& pattern, const std::string& command);

}  // namespace tramelo::sim
