#include "composer/gui/controller_list_actions.h"

#include "composer/model/cell_checks.h"
#include "composer/model/learning.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

namespace tramelo {

namespace {

// "LISTA DE BOTONES, fila 3": where an outcome belongs, rows counted from 1 (UTF-8).
std::string RowName(const ListModel& model, int row)
{
    return model.Description().title + ", fila " + std::to_string(row + 1);
}

}  // namespace

ControllerListActions::ControllerListActions(ControllerCommands& commands,
                                             std::function<ProgramLines()> program)
    : commands_(commands), program_(std::move(program))
{}

void ControllerListActions::TestRow(ListPanel& list, int row)
{
    if (commands_.IsBusy())
        return;
    if (const auto failure = list.CheckCells()) {
        // The bad cell is already the current one.
        suite::ShowMessage({.text = suite::ToWx(failure->message), .title = "Tramelo"});
        return;
    }
    const ListModel& model = list.Model();
    const std::string text = model.Description().kindLetter + model.Cell(std::size_t(row), 1);
    // Failures have been shown by the commands; the row is selected either way.
    commands_.TestLine(program_(), text, RowName(model, row));

    wxGrid* grid = list.Grid();
    grid->SetGridCursor(row, grid->GetNumberCols() - 1);
    grid->ClearSelection();
    grid->SelectRow(row);
}

void ControllerListActions::LearnRow(ListPanel& list, int row)
{
    if (commands_.IsBusy())
        return;
    ListModel& model = list.Model();
    const std::size_t at = std::size_t(row);
    if (const auto failure = CheckFailure({CheckKind::Number, {}}, model.Cell(at, 1))) {
        list.ShowCell(row, 1);
        suite::ShowMessage({.text = suite::ToWx(*failure), .title = "Tramelo"});
        return;
    }
    // What the learn puts into the row is one step of the history, whichever way it ends.
    std::optional<EditHistory::PendingStep> step;
    if (list.History())
        step = list.History()->Before({model.Kind()});
    model.SetModified(true);
    const std::string rawSlot = model.HasRawCodes() ? model.Cell(at, 1) : std::string();
    const auto learnt =
        commands_.Learn(LearnCommand(model, at), rawSlot, model.Description().kindLetter);
    const std::string where = RowName(model, row);
    if (!learnt) {
        // Cancelled by the user: the row stays as it was.
        commands_.SetStatus(suite::ToWx("Aprendizaje cancelado: " + where));
        return;
    }
    std::vector<std::string> problems;
    if (!learnt->learnt) {
        ApplyLearnFailure(model, at);
    } else if (!learnt->fetched) {
        // The controller's error has been shown; the row stays as it was.
        commands_.SetStatus(suite::ToWx("No se pudo leer el código aprendido en " + where));
        return;
    } else {
        problems = ApplyLearntAnswer(model, at, learnt->answer);
        for (const std::string& message : problems)
            suite::ShowMessage({.text = suite::ToWx(message), .title = "Tramelo"});
    }
    if (step)
        list.History()->Record(std::move(*step));
    list.ShowModelChanges();
    if (!learnt->learnt)
        commands_.SetStatus(suite::ToWx("No se aprendió ningún código en " + where));
    else
        commands_.SetStatus(
            suite::ToWx((problems.empty() ? "Código aprendido en "
                                          : "No se pudo leer el código aprendido en ") +
                        where));
}

}  // namespace tramelo
