// The main frame's commands. Each one is a user's command: its errors are caught and shown
// here, and a command that fails leaves the program as it was.

#include "main_frame.h"

#include "about_box.h"
#include "app_controller.h"
#include "cell_checks.h"
#include "help_document.h"
#include "program_file.h"
#include "show_error.h"
#include "user_questions.h"

namespace {

std::filesystem::path FilePath(const wxString& name)
{
    return std::filesystem::path(name.utf8_string());
}

wxString U(std::string_view utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

}  // namespace

void MyFrame::BindCommands()
{
    Bind(wxEVT_MENU, &MyFrame::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &MyFrame::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &MyFrame::OnMerge, this, MergeId);
    Bind(wxEVT_MENU, &MyFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &MyFrame::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &MyFrame::OnReadController, this, ReadControllerId);
    Bind(wxEVT_MENU, &MyFrame::OnWriteController, this, WriteControllerId);
    Bind(wxEVT_MENU, &MyFrame::OnHelp, this, HelpId);
    Bind(wxEVT_MENU, &MyFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &MyFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_CLOSE_WINDOW, &MyFrame::OnClose, this);
}

bool MyFrame::ConfirmDiscard()
{
    return !program.IsModified() || AskDiscardChanges(this);
}

bool MyFrame::ValidateProgram()
{
    try {
        program.ValidateAll();
        return true;
    } catch (const SintaxErrorException& error) {
        ShowError(wxString::FromUTF8(error.what()));
        return false;
    }
}

bool MyFrame::WriteFile()
{
    if (!WriteProgramFile(FilePath(fileName), program.Lines(false))) {
        ShowError(U(WriteFileErrorText));
        return false;
    }
    program.SetModified(false);
    return true;
}

void MyFrame::OnNew(wxCommandEvent&)
{
    if (!ConfirmDiscard())
        return;
    program.Clear();
    program.SetModified(false);
    fileName.clear();
    RefreshTitle();
}

void MyFrame::OnOpen(wxCommandEvent&)
{
    if (!ConfirmDiscard())
        return;
    const wxString path = AskProgramFile(this, ProgramFileUse::Read);
    if (path.empty())
        return;
    LoadProgramFile(path);
    RefreshTitle();
}

void MyFrame::OnMerge(wxCommandEvent&)
{
    const wxString path = AskProgramFile(this, ProgramFileUse::Read);
    if (path.empty())
        return;
    ProgramLines lines;
    if (!ReadProgramFile(FilePath(path), lines)) {
        ShowError(U(ReadFileErrorText));
        return;
    }
    program.Merge(lines);
    program.SetModified(true);
}

void MyFrame::OnSave(wxCommandEvent&)
{
    if (!ValidateProgram())
        return;
    if (fileName.empty()) {
        const wxString path = AskProgramFile(this, ProgramFileUse::Write);
        if (path.empty())
            return;
        fileName = path;
    }
    WriteFile();
}

void MyFrame::OnSaveAs(wxCommandEvent&)
{
    if (!ValidateProgram())
        return;
    const wxString path = AskProgramFile(this, ProgramFileUse::Write);
    if (path.empty())
        return;
    fileName = path;
    if (WriteFile())
        RefreshTitle();
}

void MyFrame::OnReadController(wxCommandEvent&)
{
    if (!ConfirmDiscard())
        return;
    ProgramLines lines;
    if (!AppController().ReadProgram(lines)) {
        ShowError(U("Error leyendo el dispositivo"));
        return;
    }
    program.Clear();
    program.Load(lines);
    program.SetModified(false);
    fileName.clear();
}

void MyFrame::OnWriteController(wxCommandEvent&)
{
    if (!ValidateProgram())
        return;
    if (!AppController().WriteProgram(program.Lines(true)))
        ShowError(U("Error escribiendo el dispositivo"));
}

void MyFrame::OnHelp(wxCommandEvent&)
{
    OpenHelpDocument();
}

void MyFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(this);
}

void MyFrame::OnExit(wxCommandEvent&)
{
    Close();
}

void MyFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && !ConfirmDiscard()) {
        event.Veto();
        return;
    }
    Destroy();
}
