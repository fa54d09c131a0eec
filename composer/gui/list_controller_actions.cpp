/*
 * Runs or learns one list row through the controller and shows the outcome in the grid. Both
 * functions check cells first and stop with an error box when a check throws, so nothing is sent
 * for a bad row. Learning writes the outcome into the list model, and the grid is then refreshed
 * from it.
 */
#include "list_controller_actions.h"

#include "app_controller.h"
#include "cell_checks.h"
#include "controller_program.h"
#include "learning.h"
#include "show_error.h"

void TestRowOnController(Lista& list, int row)
{
    try {
        list.Validate();
    } catch (const SintaxErrorException& error) {
        // The bad cell is already the current one.
        ShowError(wxString::FromUTF8(error.what()));
        return;
    }
    const ListModel& model = list.Model();
    // Read after Validate, which commits an open edit, so a number still being typed counts.
    const std::string text = model.Description().kindLetter + model.Cell(std::size_t(row), 1);
    ControllerProgram* program = ControllerProgram::Current();
    // Failures have been shown by the controller; the row is selected either way.
    AppController().TestLine(program ? program->Lines(true) : ProgramLines{}, text);

    wxGrid* grid = list.Grid();
    grid->SetGridCursor(row, grid->GetNumberCols() - 1);
    grid->ClearSelection();
    grid->SelectRow(row);
}

void LearnRowFromController(Lista& list, int row)
{
    try {
        list.Validator().CheckNumber(row, 1);
    } catch (const SintaxErrorException& error) {
        ShowError(wxString::FromUTF8(error.what()));
        return;
    }
    ListModel& model = list.Model();
    const std::size_t at = std::size_t(row);
    // Set before sending, so the list counts as modified even when learning fails.
    list.SetModified(true);
    Controller& controller = AppController();
    if (!controller.SendAndWait(LearnCommand(model, at))) {
        ApplyLearnFailure(model, at);
        list.ShowModelChanges();
        return;
    }
    ProgramLines answer;
    // A raw code is fetched singly by its number; other lists are read back by letter.
    if (model.HasRawCodes())
        answer.push_back(controller.ReadRawCode(model.Cell(at, 1)));
    else if (!controller.ReadList(std::string(1, model.Description().kindLetter), answer))
        return;  // the controller's error has been shown; the row stays as it was
    for (const std::string& message : ApplyLearntAnswer(model, at, answer))
        ShowError(wxString::FromUTF8(message));
    list.ShowModelChanges();
}
