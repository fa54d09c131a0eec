#include "composer/gui/controller_list_actions.h"

#include "composer/model/cell_checks.h"
#include "composer/model/learning.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

namespace tramelo {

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
    commands_.TestLine(program_(), text);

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
    if (!learnt)
        return;  // cancelled by the user: the row stays as it was
    if (!learnt->learnt) {
        ApplyLearnFailure(model, at);
    } else if (!learnt->fetched) {
        return;  // the controller's error has been shown; the row stays as it was
    } else {
        for (const std::string& message : ApplyLearntAnswer(model, at, learnt->answer))
            suite::ShowMessage({.text = suite::ToWx(message), .title = "Tramelo"});
    }
    if (step)
        list.History()->Record(std::move(*step));
    list.ShowModelChanges();
}

}  // namespace tramelo
