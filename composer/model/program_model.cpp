/*
 * Applies each whole-program operation to the lists in program order and joins their results.
 * Every list is offered all the lines and picks its own, so the order of lists_ decides the order
 * of messages, of written lines and of the first failure reported. The free functions prepare a
 * write to the controller, by checking raw codes and dropping label lines, and word failures for
 * the user.
 */
#include "composer/model/program_model.h"

#include "composer/model/raw_record.h"

namespace tramelo {

ProgramModel::ProgramModel()
{
    // Fills by position while List() indexes by the kind's numeric value, so ProgramListOrder must
    // name the kinds in the order of their values.
    for (std::size_t i = 0; i < ProgramListOrder.size(); ++i)
        lists_[i] = MakeListModel(ProgramListOrder[i]);
}

void ProgramModel::Clear()
{
    for (auto& list : lists_)
        list->Clear();
}

namespace {

// Runs one reading operation on every list in order and gathers their messages.
template <typename Lists>
LineMessages ReadIntoAll(Lists& lists, LineMessages (ListModel::*read)(const ProgramLines&),
                         const ProgramLines& lines)
{
    LineMessages messages;
    for (auto& list : lists) {
        // Calls through the member pointer, which lets Load and Merge share this loop; a list's
        // messages stay together, after those of the lists before it.
        LineMessages own = ((*list).*read)(lines);
        messages.insert(messages.end(), std::make_move_iterator(own.begin()),
                        std::make_move_iterator(own.end()));
    }
    return messages;
}

}  // namespace

LineMessages ProgramModel::Load(const ProgramLines& lines)
{
    return ReadIntoAll(lists_, &ListModel::Load, lines);
}

LineMessages ProgramModel::Merge(const ProgramLines& lines)
{
    return ReadIntoAll(lists_, &ListModel::Merge, lines);
}

ProgramLines ProgramModel::Lines(bool controllerForm) const
{
    ProgramLines lines;
    for (const auto& list : lists_) {
        for (std::string& line : list->ToLines()) {
            // The same test as in ControllerForm; the two must agree, or a program compared or
            // sent from the model would differ from one taken from file lines. Empty lines pass,
            // and are tested first because front() needs a byte.
            if (controllerForm && !line.empty() && line.front() == 'Q')
                continue;
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::optional<ProgramFailure> ProgramModel::Validate() const
{
    // Stops at the first list that fails; the lists after it are not checked.
    for (const auto& list : lists_)
        if (auto failure = list->Validate())
            return ProgramFailure{list->Kind(), std::move(*failure)};
    return std::nullopt;
}

bool ProgramModel::IsModified() const
{
    // One changed list is enough to make the program modified.
    for (const auto& list : lists_)
        if (list->IsModified())
            return true;
    return false;
}

void ProgramModel::SetModified(bool modified)
{
    for (auto& list : lists_)
        list->SetModified(modified);
}

std::optional<ProgramFailure> FirstBadRawCode(const ProgramModel& model)
{
    constexpr std::size_t NumberColumn = 1;
    const ListModel& list = model.List(ListKind::RawCommands);
    for (std::size_t row = 0; row < list.RowCount(); ++row) {
        for (const std::string& line : list.RowLines(row)) {
            // A row may give several lines; just those starting with the list's own letter carry a
            // code.
            if (line.empty() || line.front() != list.Description().kindLetter)
                continue;  // the label line
            try {
                // Converted only to see whether it throws; the bytes are discarded.
                RawRecordToBytes(line);
            } catch (const RawRecordError& error) {
                return ProgramFailure{ListKind::RawCommands, {row, NumberColumn, error.what()}};
            }
        }
    }
    return std::nullopt;
}

std::string FailureMessage(const ProgramFailure& failure)
{
    return failure.cell.message + "\n" + DescribeList(failure.list).title + ", fila " +
           std::to_string(failure.cell.row + 1);
}

ProgramLines ControllerForm(const ProgramLines& fileLines)
{
    ProgramLines lines;
    for (const std::string& line : fileLines)
        if (line.empty() || line.front() != 'Q')
            lines.push_back(line);
    return lines;
}

}  // namespace tramelo
