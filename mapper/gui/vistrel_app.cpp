// Vistrel: designs the pages of the handheld remote-control application.
#include "mapper/gui/main_window.h"
#include "suite/gui/messages.h"
#include "suite/help/program_information.h"

#include <wx/app.h>
#include <wx/image.h>
#include <iostream>

namespace vistrel {

class VistrelApp : public wxApp {
public:
    bool OnInit() override
    {
        suite::SetMessageStyle({suite::SpanishMessageLanguage()});
        wxInitAllImageHandlers();
        // One argument is the project to open; none (or more) starts with an empty project.
        std::optional<std::filesystem::path> projectFile;
        if (argc == 2)
            projectFile = std::filesystem::path(argv[1].utf8_string());
        auto* window = new MainWindow(projectFile);
        SetTopWindow(window);
        window->Show();
        return true;
    }
};

}  // namespace vistrel

wxIMPLEMENT_APP_NO_MAIN(vistrel::VistrelApp);

int main(int argc, char** argv)
{
    // --version and --help are answered before the toolkit starts: they need no display.
    const char* const usage =
        "Uso: vistrel [PROYECTO.xml]\n"
        "Diseña las páginas del control remoto de mano. Con un argumento abre ese proyecto al\n"
        "iniciar; sin argumentos (o con más de uno) empieza con un proyecto vacío.\n"
        "\n"
        "  -h, --help     muestra esta ayuda\n"
        "      --version  muestra la versión\n";
    if (const auto answer =
            suite::ProgramInformationAnswer("vistrel", usage, {argv + 1, argv + argc})) {
        std::cout << *answer;
        return 0;
    }
    return wxEntry(argc, argv);
}
