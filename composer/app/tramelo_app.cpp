// Tramelo: composes the program of a QTR512 controller.

#include "main_frame.h"

#include <wx/app.h>

class MyApp : public wxApp {
public:
    bool OnInit() override
    {
        // Exactly one argument is a program file to open; any other count opens nothing.
        const wxString fileName = argc == 2 ? argv[1] : wxString();
        auto* frame = new MyFrame(fileName);
        SetTopWindow(frame);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MyApp);
