#include "composer/gui/main_frame.h"

#include "composer/model/program_file.h"
#include "suite/gui/messages.h"

#include "resources/composer/aaicon.xpm"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <algorithm>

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

MainFrame::MainFrame(const wxString& startFile)
    : wxFrame(nullptr, wxID_ANY, "Tramelo", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame"),
      controller(*this),
      listActions(controller, [this] { return program->Lines(true); }),
      fileName(FullPath(startFile))
{
    // Boxes raised while the frame is being made (a start-up file's bad lines) wait for it.
    suite::SetMainWindow(*this);
    SetIcon(wxIcon(aaicon_xpm));
    BuildMenuBar();
    CreateStatusBar(2, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
    BuildToolBar();
    BuildListArea();
    BindCommands();
    if (!fileName.empty()) {
        LoadProgramFile(fileName);
        RefreshTitle();
    }
    FitToLists();
}

void MainFrame::BuildListArea()
{
    listArea = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxHSCROLL | wxVSCROLL, "panel");
    listArea->SetBackgroundColour(wxColour(160, 160, 160));
    listArea->SetScrollRate(0, 10);
    auto* stack = new wxBoxSizer(wxVERTICAL);
    listArea->SetSizer(stack);
    program = std::make_unique<ControllerProgram>(listArea, model, &listActions);
    for (Lista* list : program->Lists()) {
        stack->Add(30, 30);
        stack->Add(list, 0, wxRIGHT, 10);
    }
    stack->Add(30, 30);
    listArea->FitInside();
    program->SetModified(false);
}

MainFrame::~MainFrame()
{
    // The panels go with the window before the model they show; the window layer's tasks
    // end with `controller`.
    DestroyChildren();
}

void MainFrame::FitToLists()
{
    // Wide enough for the widest list and as tall as the stack, within the screen; the
    // panel scrolls through the lists that do not fit.
    const wxSize lists = listArea->GetSizer()->GetMinSize();
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    const int toolBar = GetToolBar() ? GetToolBar()->GetSize().x : 0;
    const wxSize wanted(lists.x + toolBar + scrollBar + 4, lists.y);
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxSize limit(screen.width * 9 / 10, screen.height * 9 / 10);
    SetClientSize(wxSize(std::min(wanted.x, limit.x), std::min(wanted.y, limit.y)));
}

bool MainFrame::LoadProgramFile(const wxString& path)
{
    fileName = path;
    ProgramLines lines;
    if (!ReadProgramFile(std::filesystem::path(path.utf8_string()), lines)) {
        fileName.clear();
        return false;
    }
    program->Clear();
    program->Load(lines);
    program->SetModified(false);
    return true;
}

void MainFrame::RefreshTitle()
{
    wxString title = "Tramelo - ";
    if (!fileName.empty())
        title += wxFileName(fileName).GetFullName();
    SetTitle(title);
}
