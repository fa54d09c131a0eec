#include "composer/gui/controller_program.h"

namespace tramelo {

ControllerProgram::ControllerProgram(wxWindow* parent, ProgramModel& model, ListActions* actions)
    : model_(model)
{
    for (const ListKind kind : ProgramListOrder)
        lists_.push_back(new ListPanel(parent, model_.List(kind), actions));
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
    if (first->GetNumberRows() > 0 && first->GetNumberCols() > 0)
        first->SetGridCursor(0, 0);
    auto failure = model_.Validate();
    if (failure)
        List(failure->list).ShowCell(int(failure->cell.row), int(failure->cell.column));
    return failure;
}

ProgramLines ControllerProgram::Lines(bool controllerForm)
{
    CommitOpenEdits();
    return model_.Lines(controllerForm);
}

}  // namespace tramelo
