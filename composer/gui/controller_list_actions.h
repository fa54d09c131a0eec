#pragma once
// What a click on "Probar" or "Aprender" does: the list has the frame's controller commands run
// one element, or learn a code from a remote control and put it into the row.

#include "composer/gui/controller_commands.h"
#include "composer/gui/list_panel.h"

#include <functional>

namespace tramelo {

class ControllerListActions : public ListActions {
public:
    /// `program` gives the whole program in controller form, which a test writes first
    /// when it changed since the last write or read.
    ControllerListActions(ControllerCommands& commands, std::function<ProgramLines()> program);

    /// Checks the whole list, has the controller run the row's element (the list's letter
    /// and the row's number, B7 say) and selects the row with its "Probar" cell current.
    void TestRow(ListPanel& list, int row) override;
    /// Checks the row's number, marks the list changed, sends the learn command and puts the
    /// code the controller recorded into the row (NEC commands, raw commands, aliases).
    void LearnRow(ListPanel& list, int row) override;

private:
    ControllerCommands& commands_;
    std::function<ProgramLines()> program_;
};

}  // namespace tramelo
