/*
 * Turns a row's kind and number into a learn command, then writes the outcome back into that row.
 * ApplyLearntAnswer and ApplyLearnFailure are the two possible ends of one attempt, and both
 * change rows through SetCell and SetRawCode, which leave the modified flag alone. Lists with raw
 * codes take a single record, while the others pick their lines out of a whole listing.
 */
#include "composer/model/learning.h"

#include "composer/model/list_kinds.h"
#include "composer/model/program_line.h"

namespace tramelo {

namespace {

// Sets columns from the fields of an answer line read without its letter; false when the
// line does not have exactly the fields expected.
bool ReadAnswerFields(ListModel& list, std::size_t row, const std::string& answer,
                      std::size_t fieldCount)
{
    // An empty answer gets its own case because substr(1) on an empty view throws; it then yields
    // no fields and fails the count below.
    const std::string_view text =
        answer.empty() ? std::string_view() : std::string_view(answer).substr(1);
    // One field more than expected is requested so that a line with surplus fields fails the count
    // instead of passing as a shorter one.
    const LeadingFields taken = TakeFields(text, fieldCount + 1);
    if (taken.fields.size() != fieldCount)
        return false;
    if (list.HasRawCodes()) {
        list.SetRawCode(row, std::string(taken.fields[1]));
    } else {
        // Field 0 is the number, already in column 1, so field i lands in column i + 1: a NEC
        // line's fields 1 to 3 fill columns 2 to 4.
        for (std::size_t i = 1; i < fieldCount; ++i)
            list.SetCell(row, i + 1, std::string(taken.fields[i]));
    }
    return true;
}

// NEC commands, raw commands and aliases learn their codes from a remote control.
bool CanLearn(const ListModel& list)
{
    const ListKind kind = list.Kind();
    return kind == ListKind::NecCommands || kind == ListKind::RawCommands ||
           kind == ListKind::IrAliases;
}

}  // namespace

std::string LearnCommand(const ListModel& list, std::size_t row)
{
    if (!CanLearn(list))
        return {};
    const std::string command = list.Description().kindLetter + list.Cell(row, 1);
    return list.HasRawCodes() ? command : command + " L";
}

void ApplyLearnFailure(ListModel& list, std::size_t row)
{
    if (list.Kind() == ListKind::IrAliases && list.Cell(row, 2).empty())
        list.SetCell(row, 2, "FFFFFFFF");
    if (list.HasRawCodes() && list.RawCode(row).empty())
        list.SetRawCode(row, NewRawCode());
}

LineMessages ApplyLearntAnswer(ListModel& list, std::size_t row, const ProgramLines& answer)
{
    LineMessages messages;
    if (!CanLearn(list))
        return messages;
    if (list.HasRawCodes()) {
        const std::string record = answer.empty() ? std::string() : answer.front();
        if (!ReadAnswerFields(list, row, record, 2))
            messages.push_back(UnreadableLineMessage(record));
        return messages;
    }
    const std::string key = list.Description().kindLetter + list.Cell(row, 1);
    const std::size_t fieldCount = list.Kind() == ListKind::NecCommands ? 4 : 2;
    // The loop doesn't stop at a match, so if the number is listed twice the later readable line
    // wins.
    for (const std::string& line : answer) {
        const LeadingFields first = TakeFields(line, 1);
        // The whole first field is compared, so a row numbered 1 doesn't pick up the line of N12.
        if (first.fields.empty() || first.fields[0] != key)
            continue;
        if (!ReadAnswerFields(list, row, line, fieldCount))
            messages.push_back(UnreadableLineMessage(line));
    }
    return messages;
}

}  // namespace tramelo
