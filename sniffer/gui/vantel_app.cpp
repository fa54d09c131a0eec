// Vantel: the main window, and the program ends when it closes.

#include "main_window.h"

#include <wx/app.h>

class VantelApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppDisplayName("Vantel");
        auto* window = new MainWindow;
        window->Show();
        return true;
    }
};

wxIMPLEMENT_APP(VantelApp);
