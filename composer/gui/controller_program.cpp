/*
 * Keeps the list panels in step with one shared ProgramModel. Loading, merging and clearing go
 * through the panels, while validation, the modified flag and the output lines come from the
 * model. What is still being typed is committed before the model is checked, asked for changes or
 * turned into lines. Undo and redo let the history change the model first, then refresh the panels
 * it names and move the cursor to the change.
 */
#include "composer/gui/controller_program.h"

#include <algorithm>

namespace tramelo {

ControllerProgram::ControllerProgram(wxWindow* parent, ProgramModel& model, ListActions* actions,
                                     EditHistory& history)
    : model_(model), history_(history)
{
    // List() uses the kind's number as an index into lists_, so ProgramListOrder must follow the
    // enum's own order; otherwise List() would hand back another list's panel.
    for (const ListKind kind : ProgramListOrder)
        lists_.push_back(new ListPanel(parent, model_.List(kind), actions, &history_));
}

void ControllerProgram::Clear()
{
    for (ListPanel* list : lists_)
        list->Clear();
}

void ControllerProgram::Load(const ProgramLines& lines)
{
    for (ListPanel* list : lists_)
        list->Load(lines);
}

void ControllerProgram::Merge(const ProgramLines& lines)
{
    for (ListPanel* list : lists_)
        list->Merge(lines);
}

void ControllerProgram::CommitOpenEdits()
{
    for (ListPanel* list : lists_)
        list->CommitOpenEdit();
}

bool ControllerProgram::IsModified()
{
    CommitOpenEdits();
    return model_.IsModified();
}

void ControllerProgram::SetModified(bool modified)
{
    model_.SetModified(modified);
}

std::optional<ProgramFailure> ControllerProgram::CheckCells()
{
    CommitOpenEdits();
    // Checking starts from the first cell of the first list, which takes the focus.
    wxGrid* first = lists_.front()->Grid();
    first->SetFocus();
    // An empty list has no cell (0, 0) for the cursor to go to.
    if (first->GetNumberRows() > 0 && first->GetNumberCols() > 0)
        first->SetGridCursor(0, 0);
    auto failure = model_.Validate();
    if (failure)
        List(failure->list).ShowCell(int(failure->cell.row), int(failure->cell.column));
    return failure;
}

std::optional<ProgramFailure> ControllerProgram::CheckForController()
{
    auto failure = CheckCells();
    if (failure)
        return failure;
    // Raw codes are looked at only once every cell has passed; CheckCells has already committed
    // the open editors.
    failure = FirstBadRawCode(model_);
    if (failure)
        List(failure->list).ShowCell(int(failure->cell.row), int(failure->cell.column));
    return failure;
}

ProgramLines ControllerProgram::Lines(bool controllerForm)
{
    CommitOpenEdits();
    return model_.Lines(controllerForm);
}

void ControllerProgram::CloseEditors()
{
    for (ListPanel* list : lists_)
        list->CloseEditor();
}

std::optional<HistoryChange> ControllerProgram::Undo()
{
    // Closed before the history runs, so that no editor stays open over a cell whose value is
    // about to change.
    CloseEditors();
    auto change = history_.Undo();
    if (change)
        ShowHistoryChange(*change);
    return change;
}

std::optional<HistoryChange> ControllerProgram::Redo()
{
    CloseEditors();
    auto change = history_.Redo();
    if (change)
        ShowHistoryChange(*change);
    return change;
}

void ControllerProgram::ShowHistoryChange(const HistoryChange& change)
{
    // All changed lists are refreshed before the cursor moves, so the row count read below is the
    // one after the change.
    for (const ListKind kind : change.lists)
        List(kind).ShowRestoredRows();
    if (change.lists.empty())
        return;
    // The user sees what came back: the cell that changed, or the first list's current row.
    ListPanel& list = List(change.lists.front());
    wxGrid* grid = list.Grid();
    const int rows = grid->GetNumberRows();
    if (rows == 0 || grid->GetNumberCols() == 0) {
        grid->SetFocus();  // the list area scrolls to the focused list
        return;
    }
    if (change.row && change.column) {
        list.ShowCell(int(*change.row), int(*change.column));
        return;
    }
    // The cursor may be -1 or past the rows that remain: with 5 rows, 7 becomes 4 and -1 becomes
    // 0. The return above for no rows keeps the upper bound from falling below 0, which std::clamp
    // requires.
    const int row = std::clamp(grid->GetGridCursorRow(), 0, rows - 1);
    list.ShowCell(row, std::max(grid->GetGridCursorCol(), 0));
}

}  // namespace tramelo
