// Vistrel: designs the pages of the handheld remote-control application.
#include "main_window.h"

#include <wx/app.h>
#include <wx/image.h>

class VistrelApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // One argument is the project to open; none (or more) starts with an empty project.
        std::optional<std::filesystem::path> projectFile;
        if (argc == 2)
            projectFile = std::filesystem::path(argv[1].utf8_string());
        auto* window = new vistrel::MainWindow(projectFile);
        SetTopWindow(window);
        window->Show();
        return true;
    }
};

wxIMPLEMENT_APP(VistrelApp);
