// Vantel: the main window, and the program ends when it closes.

#include "sniffer/engine/open_file_limit.h"
#include "sniffer/gui/main_window.h"
#include "suite/gui/messages.h"
#include "suite/help/program_information.h"

#include <wx/app.h>
#include <iostream>

namespace vantel {

class VantelApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppDisplayName("Vantel");
        RaiseOpenFileLimit();
        suite::SetMessageStyle({suite::EnglishMessageLanguage()});
        auto* window = new MainWindow;
        SetTopWindow(window);
        window->Show();
        return true;
    }
};

}  // namespace vantel

wxIMPLEMENT_APP_NO_MAIN(vantel::VantelApp);

int main(int argc, char** argv)
{
    // --version and --help are answered before the toolkit starts: they need no display.
    const char* const usage =
        "Usage: vantel\n"
        "Listens on a TCP or UDP port or for ICMP and logs every event with MD5, timestamp and a\n"
        "hex/text dump. ICMP needs root or the group vantel-icmp.\n"
        "\n"
        "  -h, --help     show this help\n"
        "      --version  show the version\n";
    if (const auto answer =
            suite::ProgramInformationAnswer("vantel", usage, {argv + 1, argv + argc})) {
        std::cout << *answer;
        return 0;
    }
    return wxEntry(argc, argv);
}
