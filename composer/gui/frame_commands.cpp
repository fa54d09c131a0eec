// The main frame's commands. Each one is a user's command: its errors are caught and shown
// here, and a command that fails leaves the program as it was.

#include "composer/gui/main_frame.h"

#include "composer/gui/about_box.h"
#include "composer/gui/help_document.h"
#include "composer/gui/user_questions.h"
#include "composer/model/cell_checks.h"
#include "composer/model/program_file.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

namespace {

// Goes through UTF-8 so that accented names survive; on POSIX systems the path keeps these bytes
// as they are.
std::filesystem::path FilePath(const wxString& name)
{
    return std::filesystem::path(name.utf8_string());
}

}  // namespace

// Toolbar tools and accelerators send the same event type as menu items, so one binding per id
// serves them all.
void MainFrame::BindCommands()
{
    Bind(wxEVT_MENU, &MainFrame::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &MainFrame::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &MainFrame::OnMerge, this, MergeId);
    Bind(wxEVT_MENU, &MainFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &MainFrame::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &MainFrame::OnReadController, this, ReadControllerId);
    Bind(wxEVT_MENU, &MainFrame::OnWriteController, this, WriteControllerId);
    Bind(wxEVT_MENU, &MainFrame::OnHelp, this, HelpId);
    Bind(wxEVT_MENU, &MainFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &MainFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
}

// True when the program may be dropped: the user is asked only if something changed, and open cell
// edits count as changes.
bool MainFrame::ConfirmDiscard()
{
    return !program->IsModified() || AskDiscardChanges(this);
}

// ValidateAll reports a bad cell by throwing; here that becomes a message and false, so the save
// and write commands simply stop.
bool MainFrame::ValidateProgram()
{
    try {
        program->ValidateAll();
        return true;
    } catch (const SintaxErrorException& error) {
        suite::ShowMessage({.text = suite::ToWx(error.what()), .title = "Tramelo"});
        return false;
    }
}

bool MainFrame::WriteFile()
{
    // The file form keeps the label lines that the controller form leaves out.
    if (!WriteProgramFile(FilePath(fileName), program->Lines(false))) {
        suite::ShowMessage({.text = suite::ToWx(WriteFileErrorText), .title = "Tramelo"});
        return false;
    }
    // Reached only after a successful write, so a failed save still leads to the question before
    // the changes are discarded.
    program->SetModified(false);
    return true;
}

void MainFrame::OnNew(wxCommandEvent&)
{
    if (!ConfirmDiscard())
        return;
    program->Clear();
    // Set after Clear, so the emptied program counts as unchanged whatever clearing did to the
    // flag.
    program->SetModified(false);
    fileName.clear();
    RefreshTitle();
}

void MainFrame::OnOpen(wxCommandEvent&)
{
    if (!ConfirmDiscard())
        return;
    const wxString path = AskProgramFile(this, ProgramFileUse::Read, fileName);
    if (path.empty())
        return;
    LoadProgramFile(path);
    RefreshTitle();
}

void MainFrame::OnMerge(wxCommandEvent&)
{
    const wxString path = AskProgramFile(this, ProgramFileUse::Read, fileName);
    if (path.empty())
        return;
    // Nothing is discarded by a merge, so no question is asked. The file is read into a local
    // first, and a failed read leaves the program untouched.
    ProgramLines lines;
    if (!ReadProgramFile(FilePath(path), lines)) {
        suite::ShowMessage({.text = suite::ToWx(ReadFileErrorText), .title = "Tramelo"});
        return;
    }
    program->Merge(lines);
    program->SetModified(true);
}

void MainFrame::OnSave(wxCommandEvent&)
{
    if (!ValidateProgram())
        return;
    // The name is empty after New or after reading the controller, so the first save asks for one.
    if (fileName.empty()) {
        const wxString path = AskProgramFile(this, ProgramFileUse::Write, fileName);
        if (path.empty())
            return;
        fileName = path;
    }
    WriteFile();
}

void MainFrame::OnSaveAs(wxCommandEvent&)
{
    if (!ValidateProgram())
        return;
    const wxString path = AskProgramFile(this, ProgramFileUse::Write, fileName);
    if (path.empty())
        return;
    fileName = path;
    if (WriteFile())
        RefreshTitle();
}

void MainFrame::OnReadController(wxCommandEvent&)
{
    // The busy test comes first, so a click during a running command is ignored without asking
    // anything.
    if (controller.IsBusy() || !ConfirmDiscard())
        return;
    const auto lines = controller.ReadProgram();
    if (!lines)
        return;  // the failure has been shown
    // The old program is cleared only once the new lines are here, so a failed or cancelled read
    // loses nothing.
    program->Clear();
    program->Load(*lines);
    program->SetModified(false);
    // The next save then asks for a name instead of overwriting the file opened earlier.
    fileName.clear();
}

void MainFrame::OnWriteController(wxCommandEvent&)
{
    if (controller.IsBusy() || !ValidateProgram())
        return;
    // The modified flag stays as it is, because writing to the controller does not save the file.
    // WriteProgram shows its own outcome, so the result is not needed here.
    controller.WriteProgram(program->Lines(true));
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    OpenHelpDocument(this);
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(this);
}

void MainFrame::OnExit(wxCommandEvent&)
{
    // Close() sends the close event, so leaving by the menu passes through OnClose and its
    // questions.
    Close();
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    // A controller command in progress ends first (its window offers the cancel).
    if (event.CanVeto() && (controller.IsBusy() || !ConfirmDiscard())) {
        event.Veto();
        return;
    }
    // Also reached without any question when the close cannot be vetoed. Destroy() puts off
    // deleting the frame until pending events are handled.
    Destroy();
}
