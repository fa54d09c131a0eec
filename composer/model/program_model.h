#pragma once
// The whole controller program without windows: the eight list models in their fixed order
// (buttons, macros, NEC, raw, serial, speeds, aliases, remote parameters) and the operations
// on all of them at once. A ControllerProgram of panels mirrors these operations; a command
// line, the benchmark and the fuzzer use this one directly.

#include "composer/model/list_model.h"

#include <array>
#include <memory>
#include <optional>

namespace tramelo {

/// The first failing cell of a whole program: in which list, and where.
struct ProgramFailure {
    ListKind list = ListKind::Buttons;
    CellFailure cell;
};

class ProgramModel {
public:
    ProgramModel();

    ListModel& List(ListKind kind) { return *lists_[static_cast<std::size_t>(kind)]; }
    const ListModel& List(ListKind kind) const { return *lists_[static_cast<std::size_t>(kind)]; }

    /// Clears every list (the fixed lists go back to their default rows).
    void Clear();
    /// Hands every line to every list in order; returns all unreadable-line messages in the
    /// order the lists report them. Does not clear first.
    LineMessages Load(const ProgramLines& lines);
    /// Merges the lines into every list in order (only NEC, raw and serial commands take any).
    LineMessages Merge(const ProgramLines& lines);
    /// All lists' lines in order; the controller form leaves out the label lines ("Q...").
    ProgramLines Lines(bool controllerForm) const;
    /// The first failing cell of the whole program, lists in order.
    std::optional<ProgramFailure> Validate() const;

    bool IsModified() const;
    void SetModified(bool modified);

private:
    std::array<std::unique_ptr<ListModel>, ProgramListOrder.size()> lists_;
};

/// The first raw code the controller form would refuse (not 512 bytes of hexadecimal), as a
/// failure of the raw list's number cell with RawRecordToBytes' message. The cells' checks
/// leave the codes alone (a file keeps what it holds); a write must not start with one, since
/// its line would be left out of the controller.
std::optional<ProgramFailure> FirstBadRawCode(const ProgramModel& model);

/// The text the user reads for a failing cell: the check's own message, then on a second line
/// the list's title and the row counted from 1, as an installer counts (UTF-8).
std::string FailureMessage(const ProgramFailure& failure);

/// Drops the label lines (those starting with "Q"): the controller form of file-form lines.
ProgramLines ControllerForm(const ProgramLines& fileLines);

}  // namespace tramelo
