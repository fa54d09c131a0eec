// The main window's commands. Each one is a user's command: its errors are caught and shown
// here, and a command that fails leaves the program as it was.

#include "composer/gui/main_window.h"

#include "composer/gui/about_box.h"
#include "composer/gui/help_document.h"
#include "composer/gui/user_questions.h"
#include "composer/model/program_file.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

namespace tramelo {

namespace {

std::filesystem::path FilePath(const wxString& name)
{
    return std::filesystem::path(name.utf8_string());
}

}  // namespace

void MainWindow::BindCommands()
{
    Bind(wxEVT_MENU, &MainWindow::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &MainWindow::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &MainWindow::OnMerge, this, MergeId);
    Bind(wxEVT_MENU, &MainWindow::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &MainWindow::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &MainWindow::OnReadController, this, ReadControllerId);
    Bind(wxEVT_MENU, &MainWindow::OnWriteController, this, WriteControllerId);
    Bind(wxEVT_MENU, &MainWindow::OnVerifyController, this, VerifyControllerId);
    Bind(wxEVT_MENU, &MainWindow::OnHelp, this, HelpId);
    Bind(wxEVT_MENU, &MainWindow::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &MainWindow::OnExit, this, wxID_EXIT);
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
}

bool MainWindow::ConfirmDiscard()
{
    return !program_->IsModified() || AskDiscardChanges(this);
}

bool MainWindow::ValidateProgram(bool forController)
{
    const auto failure = forController ? program_->CheckForController() : program_->CheckCells();
    if (failure)
        suite::ShowMessage({.text = suite::ToWx(FailureMessage(*failure)), .title = "Tramelo"});
    return !failure;
}

bool MainWindow::WriteFile()
{
    try {
        SaveProgramFile(FilePath(fileName_), program_->Lines(false));
    } catch (const ProgramFileError& error) {
        suite::ShowMessage({.text = suite::ToWx(error.what()), .title = "Tramelo"});
        return false;
    }
    program_->SetModified(false);
    history_.MarkSaved();
    return true;
}

void MainWindow::OnNew(wxCommandEvent&)
{
    if (!ConfirmDiscard())
        return;
    program_->Clear();
    program_->SetModified(false);
    history_.Clear();
    fileName_.clear();
    RefreshTitle();
    // What the status bar said was about the program that is gone.
    controller_.SetStatus(wxEmptyString);
}

void MainWindow::OnOpen(wxCommandEvent&)
{
    if (!ConfirmDiscard())
        return;
    const wxString path = AskProgramFile(this, ProgramFileUse::Read, fileName_);
    if (path.empty())
        return;
    if (OpenProgramFile(path))
        controller_.SetStatus(wxEmptyString);
    RefreshTitle();
}

void MainWindow::OnMerge(wxCommandEvent&)
{
    const wxString path = AskProgramFile(this, ProgramFileUse::Read, fileName_);
    if (path.empty())
        return;
    ProgramLines lines;
    try {
        lines = LoadProgramFile(FilePath(path));
    } catch (const ProgramFileError& error) {
        suite::ShowMessage({.text = suite::ToWx(error.what()), .title = "Tramelo"});
        return;
    }
    program_->CloseEditors();
    auto step = history_.BeforeAll();
    program_->Merge(lines);
    // A file whose lines add nothing (no command rows) leaves the program unmodified.
    if (history_.Record(std::move(step)))
        program_->SetModified(true);
    controller_.SetStatus(wxEmptyString);
}

void MainWindow::OnSave(wxCommandEvent&)
{
    if (!ValidateProgram())
        return;
    if (fileName_.empty()) {
        const wxString path = AskProgramFile(this, ProgramFileUse::Write, fileName_);
        if (path.empty())
            return;
        fileName_ = path;
    }
    if (WriteFile())
        RefreshTitle();
}

void MainWindow::OnSaveAs(wxCommandEvent&)
{
    if (!ValidateProgram())
        return;
    const wxString path = AskProgramFile(this, ProgramFileUse::Write, fileName_);
    if (path.empty())
        return;
    fileName_ = path;
    if (WriteFile())
        RefreshTitle();
}

void MainWindow::OnReadController(wxCommandEvent&)
{
    if (controller_.IsBusy() || !ConfirmDiscard())
        return;
    const auto lines = controller_.ReadProgram();
    if (!lines)
        return;  // the failure has been shown
    // A program read back can be undone: the lists it replaced come back, as unsaved changes.
    program_->CloseEditors();
    // The program read is not the file's: Guardar asks for a name, and the title says so.
    auto step = history_.BeforeAll();
    step.RenamesFile(fileName_.utf8_string(), std::string());
    program_->Clear();
    program_->Load(*lines);
    program_->SetModified(false);
    history_.Record(std::move(step));
    history_.MarkSaved();
    fileName_.clear();
    RefreshTitle();
}

void MainWindow::OnWriteController(wxCommandEvent&)
{
    if (controller_.IsBusy() || !ValidateProgram(true))
        return;
    if (controller_.WriteProgram(program_->Lines(true)) && AskVerifyNow(this))
        VerifyController();
}

void MainWindow::OnHelp(wxCommandEvent&)
{
    OpenHelpDocument(this);
}

void MainWindow::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(this);
}

void MainWindow::OnExit(wxCommandEvent&)
{
    Close();
}

void MainWindow::OnClose(wxCloseEvent& event)
{
    // A controller command in progress ends first (its window offers the cancel).
    if (event.CanVeto() && (controller_.IsBusy() || !ConfirmDiscard())) {
        event.Veto();
        return;
    }
    Destroy();
}

}  // namespace tramelo
