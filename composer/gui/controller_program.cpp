#include "controller_program.h"

#include "program_lists.h"
#include "program_model.h"

namespace {
ControllerProgram* current = nullptr;
}

ControllerProgram::~ControllerProgram()
{
    if (current == this)
        current = nullptr;
}

ControllerProgram* ControllerProgram::Current()
{
    return current;
}

void ControllerProgram::Create(wxWindow* parent)
{
    lists = {new ListaBotones(parent),          new ListaMacros(parent),
             new ListaComandosIRNEC(parent),    new ListaComandosIRCrudos(parent),
             new ListaComandosSerial(parent),   new ListaVelocidadesSerial(parent),
             new ListaAliasIR(parent),          new ListaParametrosRemotos(parent)};
    current = this;
}

void ControllerProgram::Clear()
{
    for (Lista* list : lists)
        list->Clear();
}

void ControllerProgram::Load(const ProgramLines& lines)
{
    for (Lista* list : lists)
        list->Load(lines);
}

void ControllerProgram::Merge(const ProgramLines& lines)
{
    for (Lista* list : lists)
        list->Merge(lines);
}

bool ControllerProgram::IsModified()
{
    for (Lista* list : lists) {
        list->CommitOpenEdit();
        if (list->IsModified())
            return true;
    }
    return false;
}

void ControllerProgram::SetModified(bool modified)
{
    for (Lista* list : lists)
        list->SetModified(modified);
}

void ControllerProgram::ValidateAll()
{
    if (lists.empty())
        return;
    wxGrid* first = lists.front()->Grid();
    first->SetFocus();
    if (first->GetNumberRows() > 0 && first->GetNumberCols() > 0)
        first->SetGridCursor(0, 0);
    for (Lista* list : lists)
        list->Validate();
}

ProgramLines ControllerProgram::Lines(bool controllerForm)
{
    ProgramLines lines;
    for (Lista* list : lists) {
        list->CommitOpenEdit();
        const ProgramLines own = list->ToLines();
        lines.insert(lines.end(), own.begin(), own.end());
    }
    return controllerForm ? ControllerForm(lines) : lines;
}
