// handheld-sim: a stand-in for the handheld device in Vistrel's network transfer.

#include "suite_version.h"
#include "tools/mapper/handheld-sim/handheld_device.h"
#include "tools/mapper/handheld-sim/sim_options.h"

#include <exception>
#include <iostream>
#include <string_view>

// Maps the outcome of a run to the exit status: 0 for success, help or version, 1 for a failed
// exchange and 2 for a bad command line. Parsing and running have separate try blocks, which keeps
// the last two apart.
int main(int argc, char** argv)
{
    // Done ahead of parsing, so it works even when FOLDER is missing.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::cout << "handheld-sim " << SuiteVersion << '\n';
            return 0;
        }
    }
    std::optional<vistrel::handheld::SimOptions> options;
    try {
        options = vistrel::handheld::ParseSimOptions(argc, argv);
    } catch (const vistrel::handheld::UsageError& error) {
        std::cerr << "handheld-sim: " << error.text << "\n(handheld-sim --help shows the usage)\n";
        return 2;
    }
    // No options and no error means that help was asked for.
    if (!options) {
        std::cout << vistrel::handheld::SimHelpText;
        return 0;
    }
    try {
        vistrel::handheld::RunHandheld(*options, std::cout);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "handheld-sim: " << error.what() << std::endl;
        return 1;
    }
}
