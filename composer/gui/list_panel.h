#pragma once
// One list of the controller program as a panel: its title, a grid over the list's rows,
// "Agregar"/"Eliminar"/"Ordenar" and, for macros, a help box. The rows live in the list's
// model, which the program owns; the panel takes its title, columns, colour and abilities
// (test column, learn cells, fixed rows) from the list's description, turns clicks and edits
// into calls of the model and shows the result.

#include "composer/model/edit_history.h"
#include "composer/model/list_model.h"

#include <wx/grid.h>
#include <wx/panel.h>
#include <optional>
#include <vector>

namespace tramelo {

class ListGridTable;
class ListPanel;

/// What a click on a "Probar" or "Aprender" cell does; the frame plugs the controller in here.
class ListActions {
public:
    virtual ~ListActions() = default;
    virtual void TestRow(ListPanel& list, int row) = 0;
    virtual void LearnRow(ListPanel& list, int row) = 0;
};

class ListPanel : public wxPanel {
public:
    /// Unreadable lines of one read shown one box each; the rest are counted in one more box.
    static constexpr std::size_t MaxUnreadableLineBoxes = 10;

    /// Above the toolkit's range and apart from the main window's commands.
    enum { TitleId = wxID_HIGHEST + 100, AddId, DeleteId, SortId };
    /// The window name of the help box beside the macro list.
    static constexpr const char* HelpBoxName = "help";

    /// `model`, `actions` and `history` outlive the panel; `actions` may be null (clicks then
    /// do nothing), and so may `history` (the user's changes are then not kept for undo).
    ListPanel(wxWindow* parent, ListModel& model, ListActions* actions,
              EditHistory* history = nullptr);
    ~ListPanel() override;

    void AppendRow();
    /// Deletes every row selected as a whole row, as one step of the history; nothing when no
    /// whole row is selected.
    void DeleteSelectedRows();
    void Clear();
    void Sort();
    /// Takes the list's own lines; every unreadable one is shown in a box and skipped.
    void Load(const ProgramLines& lines);
    void Merge(const ProgramLines& lines);
    ProgramLines ToLines();
    /// The first bad cell of the list, counting what is still being typed; it becomes the
    /// current cell and is scrolled into view. None when every cell passes its check.
    std::optional<CellFailure> CheckCells();
    /// Focuses the cell, makes it current and scrolls the grid and the list area to it.
    void ShowCell(int row, int col);
    wxString Title() const;

    /// Sizes the grid to its contents and lets the scrolling parent follow.
    void Relayout();
    /// Shows what was changed in the list's model directly (a learnt code, say): rows, cell
    /// texts and sizes.
    void ShowModelChanges();
    /// Commits a cell edit that is still open, as the grid does when the editor closes.
    void CommitOpenEdit();
    /// Commits a cell edit that is still open and closes its editor.
    void CloseEditor();

    /// The rows selected as whole rows, from the top.
    std::vector<std::size_t> SelectedRows() const;
    /// Pastes program lines (Windows-1252) as rows after the last row selected whole, or at
    /// the end: one step of the history. The pasted rows end up selected and in view; lines
    /// of other lists and unreadable ones are shown as a file's unreadable lines are.
    void PasteLines(const std::string& text);
    /// Puts a copied text into the current cell as the user's edit of it (one step of the
    /// history); false when there is no current cell that holds text.
    bool PasteIntoCurrentCell(const wxString& text);
    /// Shows rows that the history put back: the whole list again, its editor closed.
    void ShowRestoredRows();
    /// The history that keeps this list's changes, or null.
    EditHistory* History() const { return history_; }

    bool IsModified() const { return model_.IsModified(); }
    void SetModified(bool modified) { model_.SetModified(modified); }

    wxGrid* Grid() const { return grid_; }
    ListModel& Model() { return model_; }
    const ListModel& Model() const { return model_; }

private:
    void BuildPanel();
    const ListDescription& Description() const { return model_.Description(); }
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnSort(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnSelectCell(wxGridEvent& event);
    /// Refuses a text the cell may not hold (a control character) with the cell's message.
    void OnCellChanging(wxGridEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void ShowRowCount(int removedAt = -1);
    void ShowUnreadableLines(const LineMessages& messages);
    /// The lines a paste refused, all in one box: the paste is one command.
    void ShowRefusedLines(const LineMessages& messages);
    /// Runs a change of the list's rows as one step of the history.
    template <typename Change>
    void AsOneStep(Change change);
    wxSize GridSizeForContents();

    ListModel& model_;
    ListActions* actions_;
    EditHistory* history_;
    wxGrid* grid_ = nullptr;
    ListGridTable* table_ = nullptr;  // owned by the grid
};

}  // namespace tramelo
