#pragma once
// Tramelo's main window: the file menu and help menu, a vertical tool bar, a status bar that
// shows the help texts, and the eight lists of the program stacked in a scrolling panel. It
// owns the program model, which it hands to the list panels, and every user command: the
// program file (new, open, merge, save, save as) and the controller (read the program back,
// write it, verify that it holds the lists), which runs on a worker while the window stays
// live.

#include "composer/gui/controller_commands.h"
#include "composer/gui/controller_list_actions.h"
#include "composer/gui/controller_program.h"
#include "composer/model/edit_history.h"
#include "composer/model/program_model.h"

#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <memory>
#include <optional>

namespace tramelo {

class FindDialog;

class MainWindow : public wxFrame {
public:
    /// Command identifiers of Tramelo's own commands (the others are the toolkit's standard
    /// ones: new, open, save, save as, exit, about). Like every id of our own, they lie above
    /// the toolkit's range.
    enum {
        HelpId = wxID_HIGHEST + 1,
        ReadControllerId,
        WriteControllerId,
        MergeId,
        VerifyControllerId,
        UndoId,
        RedoId,
        CopyRowsId,
        PasteRowsId,
        FindId,
        FindNextId,
        FindPreviousId,
        ToolBarId,
    };

    /// `fileName` is the program file to open at start-up, or empty.
    explicit MainWindow(const wxString& fileName);
    ~MainWindow() override;

    ControllerProgram& Program() { return *program_; }
    ControllerCommands& Controller() { return controller_; }
    ControllerListActions& Actions() { return listActions_; }
    wxScrolledWindow* ListArea() const { return listArea_; }
    const wxString& FileName() const { return fileName_; }

    /// Reads a program file into the lists (replacing them), makes it the program's file and
    /// clears the modified flag. When the file cannot be read, says why and leaves the lists,
    /// the file name and the flag as they were.
    bool OpenProgramFile(const wxString& path);
    /// "Tramelo - " and the file's name, or just "Tramelo" without a file (Guardar then asks
    /// for one).
    void RefreshTitle();

    EditHistory& History() { return history_; }
    /// The list the user works in: the one holding the keyboard focus, else the last one
    /// that held it; null before any list did.
    ListPanel* CurrentList();
    /// The "Buscar" box once it was opened, else null.
    FindDialog* FindBox() const { return findDialog_; }

private:
    void BuildMenuBar();
    void BuildToolBar();
    void BuildListArea();
    void FitToLists();
    void BindCommands();
    void BuildEditMenu();
    void BindEditCommands();
    /// The keys that no menu item shows: a second key for redo and the desktop's usual
    /// Ctrl keys beside the menus' Alt ones.
    void BindExtraKeys();
    /// Greys the editing commands that cannot act in the window's state as it stands.
    void OnUpdateEditCommand(wxUpdateUIEvent& event);
    /// Shows the lists as an undo or redo left them, with the file name it gave back.
    void FollowHistoryChange(const std::optional<HistoryChange>& change);

    /// Asks before the program's unsaved changes are dropped; true to go on.
    bool ConfirmDiscard();
    /// Checks every list, and for the controller its raw codes too; false (the message shown)
    /// when something is wrong.
    bool ValidateProgram(bool forController = false);
    /// Writes the program's file form; false (the message shown) on failure.
    bool WriteFile();

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnMerge(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnReadController(wxCommandEvent& event);
    void OnWriteController(wxCommandEvent& event);
    void OnVerifyController(wxCommandEvent& event);
    /// Reads the controller's program, sets it against the lists and tells the outcome.
    void VerifyController();
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCopyRows(wxCommandEvent& event);
    void OnPasteRows(wxCommandEvent& event);
    void OnFind(wxCommandEvent& event);
    void OnFindPrevious(wxCommandEvent& event);
    void OnFindNext(wxCommandEvent& event);
    /// Looks for the box's text from the current cell on; `fromBox` keeps the keyboard in the
    /// box, so that Enter goes on finding.
    void FindNext(bool forward, bool fromBox);

    ProgramModel model_;
    EditHistory history_{model_};
    ControllerCommands controller_;
    ControllerListActions listActions_;
    std::unique_ptr<ControllerProgram> program_;
    wxScrolledWindow* listArea_ = nullptr;
    wxString fileName_;
    ListPanel* currentList_ = nullptr;
    FindDialog* findDialog_ = nullptr;  // a child window, made on first use
};

}  // namespace tramelo
