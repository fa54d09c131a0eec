#include "composer/gui/main_window.h"

#include "composer/model/program_file.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

#include "resources/composer/aaicon.xpm"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <algorithm>

namespace tramelo {

namespace {

// The file name is kept as a full path: the file dialogs change the current folder, and a
// name relative to the start-up folder would then name a file in another one.
wxString FullPath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

}  // namespace

MainWindow::MainWindow(const wxString& startFile)
    : wxFrame(nullptr, wxID_ANY, "Tramelo", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame"),
      controller_(*this),
      listActions_(controller_, [this] { return program_->Lines(true); })
{
    // Boxes raised while the frame is being made (a start-up file's bad lines) wait for it.
    suite::SetMainWindow(*this);
    SetIcon(wxIcon(aaicon_xpm));
    BuildMenuBar();
    BuildEditMenu();
    CreateStatusBar(2, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
    BuildToolBar();
    BuildListArea();
    BindCommands();
    BindEditCommands();
    BindExtraKeys();
    if (!startFile.empty()) {
        OpenProgramFile(FullPath(startFile));
        RefreshTitle();
    }
    FitToLists();
}

void MainWindow::BuildListArea()
{
    listArea_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL, "panel");
    listArea_->SetBackgroundColour(wxColour(160, 160, 160));
    listArea_->SetScrollRate(0, 10);
    auto* stack = new wxBoxSizer(wxVERTICAL);
    listArea_->SetSizer(stack);
    program_ = std::make_unique<ControllerProgram>(listArea_, model_, &listActions_, history_);
    for (ListPanel* list : program_->Lists()) {
        stack->Add(30, 30);
        stack->Add(list, 0, wxRIGHT, 10);
    }
    stack->Add(30, 30);
    listArea_->FitInside();
    program_->SetModified(false);
}

MainWindow::~MainWindow()
{
    // The panels go with the window before the model they show; the window layer's tasks
    // end with `controller_`.
    DestroyChildren();
}

void MainWindow::FitToLists()
{
    // Wide enough for the widest list and as tall as the stack, within the screen; the
    // panel scrolls through the lists that do not fit.
    const wxSize lists = listArea_->GetSizer()->GetMinSize();
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    const int toolBar = GetToolBar() ? GetToolBar()->GetSize().x : 0;
    const wxSize wanted(lists.x + toolBar + scrollBar + 4, lists.y);
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxSize limit(screen.width * 9 / 10, screen.height * 9 / 10);
    SetClientSize(wxSize(std::min(wanted.x, limit.x), std::min(wanted.y, limit.y)));
}

bool MainWindow::OpenProgramFile(const wxString& path)
{
    ProgramLines lines;
    try {
        lines = LoadProgramFile(std::filesystem::path(path.utf8_string()));
    } catch (const ProgramFileError& error) {
        // The program on screen stays, and with it the name of the file it came from.
        suite::ShowMessage({.text = suite::ToWx(error.what()), .title = "Tramelo"});
        return false;
    }
    fileName_ = path;
    program_->Clear();
    program_->Load(lines);
    program_->SetModified(false);
    history_.Clear();
    return true;
}

void MainWindow::RefreshTitle()
{
    SetTitle(fileName_.empty() ? wxString("Tramelo")
                               : "Tramelo - " + wxFileName(fileName_).GetFullName());
}

}  // namespace tramelo
