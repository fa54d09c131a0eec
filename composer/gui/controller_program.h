#pragma once
// The program being edited as the frame shows it: the eight list panels, in the program's
// fixed order, over the lists of one ProgramModel that the frame owns. Whole-program commands
// go to the model; the panels are refreshed to show the result.

#include "composer/gui/list_panel.h"
#include "composer/model/program_model.h"

#include <optional>
#include <vector>

namespace tramelo {

class ControllerProgram {
public:
    /// Builds the eight panels as children of `parent` (they live and die with it) over the
    /// lists of `model`; `actions` answers their "Probar" and "Aprender" cells, and `history`
    /// keeps the user's changes for undo.
    ControllerProgram(wxWindow* parent, ProgramModel& model, ListActions* actions,
                      EditHistory& history);
    ControllerProgram(const ControllerProgram&) = delete;
    ControllerProgram& operator=(const ControllerProgram&) = delete;

    /// The eight lists in order, for the frame to stack them.
    const std::vector<ListPanel*>& Lists() const { return lists_; }
    ListPanel& List(ListKind kind) const { return *lists_.at(std::size_t(kind)); }
    ProgramModel& Model() { return model_; }
    EditHistory& History() { return history_; }

    void Clear();
    /// Hands every line to every list; each takes its own and reports its unreadable ones.
    void Load(const ProgramLines& lines);
    void Merge(const ProgramLines& lines);
    /// Whether any list changed, counting an edit whose cell editor is still open.
    bool IsModified();
    void SetModified(bool modified);
    /// The first bad cell of the first list that has one, counting what is still being typed;
    /// it becomes the current cell and is scrolled into view. None when every cell passes.
    std::optional<ProgramFailure> CheckCells();
    /// CheckCells, then the raw codes the controller would refuse (FirstBadRawCode), whose
    /// row's number becomes the current cell: what a write needs, so that it never leaves a
    /// line out.
    std::optional<ProgramFailure> CheckForController();
    /// The program lines; the controller form leaves out the label lines.
    ProgramLines Lines(bool controllerForm);

    /// Commits what is still being typed in any list and closes its editor.
    void CloseEditors();
    /// Takes back, or makes again, the last step of the history (committing what is still
    /// being typed first, which is then the step taken back) and shows where it was. None
    /// when there was nothing to take back or make again.
    std::optional<HistoryChange> Undo();
    std::optional<HistoryChange> Redo();

private:
    void CommitOpenEdits();
    void ShowHistoryChange(const HistoryChange& change);

    ProgramModel& model_;
    EditHistory& history_;
    std::vector<ListPanel*> lists_;  // owned by their parent window
};

}  // namespace tramelo
