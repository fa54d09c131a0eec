#include "composer/gui/controller_program.h"

namespace tramelo {

ControllerProgram::ControllerProgram(wxWindow* parent, ProgramModel& programModel,
                                     ListActions* actions)
    : model(programModel)
{
    for (const ListKind kind : ProgramListOrder)
        lists.push_back(new ListPanel(parent, model.List(kind), actions));
}

void ControllerProgram::Clear()
{
    for (ListPanel* list : lists)
        list->Clear();
}

void ControllerProgram::Load(const ProgramLines& lines)
{
    for (ListPanel* list : lists)
        list->Load(lines);
}

void ControllerProgram::Merge(const ProgramLines& lines)
{
    for (ListPanel* list : lists)
        list->Merge(lines);
}

void ControllerProgram::CommitOpenEdits()
{
    for (ListPanel* list : lists)
        list->CommitOpenEdit();
}

bool ControllerProgram::IsModified()
{
    CommitOpenEdits();
    return model.IsModified();
}

void ControllerProgram::SetModified(bool modified)
{
    model.SetModified(modified);
}

std::optional<ProgramFailure> ControllerProgram::CheckCells()
{
    CommitOpenEdits();
    // Checking starts from the first cell of the first list, which takes the focus.
    wxGrid* first = lists.front()->Grid();
    first->SetFocus();
    if (first->GetNumberRows() > 0 && first->GetNumberCols() > 0)
        first->SetGridCursor(0, 0);
    auto failure = model.Validate();
    if (failure)
        List(failure->list).ShowCell(int(failure->cell.row), int(failure->cell.column));
    return failure;
}

ProgramLines ControllerProgram::Lines(bool controllerForm)
{
    CommitOpenEdits();
    return model.Lines(controllerForm);
}

}  // namespace tramelo
