#pragma once
// One list of the controller program as a panel: its title, a grid over the list's rows,
// "Agregar"/"Eliminar"/"Ordenar" and, for macros, a help box. The rows live in the list's
// model, which the program owns; the panel takes its title, columns, colour and abilities
// (test column, learn cells, fixed rows) from the list's description, turns clicks and edits
// into calls of the model and shows the result.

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

    enum { TitleId = 5105, AddId = 1000, DeleteId = 1010, SortId = 1020 };
    /// The window name of the help box beside the macro list.
    static constexpr const char* HelpBoxName = "help";

    /// `model` and `actions` outlive the panel; `actions` may be null (clicks then do nothing).
    ListPanel(wxWindow* parent, ListModel& model, ListActions* actions);
    ~ListPanel() override;

    void AppendRow();
    /// Deletes the first row selected as a whole row; nothing when no whole row is selected.
    void DeleteSelectedRow();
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
    void OnCellChanged(wxGridEvent& event);
    void ShowRowCount(int removedAt = -1);
    void ShowUnreadableLines(const LineMessages& messages);
    void CloseEditor();
    wxSize GridSizeForContents();

    ListModel& model_;
    ListActions* actions_;
    wxGrid* grid_ = nullptr;
    ListGridTable* table_ = nullptr;  // owned by the grid
};

}  // namespace tramelo
