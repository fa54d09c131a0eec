#include "composer/model/copied_rows.h"

#include "composer/model/list_kinds.h"
#include "composer/model/program_file.h"
#include "composer/model/program_line.h"

namespace tramelo {

namespace {

bool IsFixedList(ListKind kind)
{
    return kind == ListKind::RemoteParameters || kind == ListKind::SerialSpeeds;
}

// Whether a line belongs to the list: its data lines and, for a labelled list, its label
// lines.
bool BelongsTo(const ListDescription& description, const std::string& line)
{
    if (line.front() == description.kindLetter)
        return true;
    return description.HasLabels() &&
           line.compare(0, description.labelTag.size(), description.labelTag) == 0;
}

// Why the row may not be pasted (a cell holding a control character), or none.
std::optional<std::string> RowEntryFailure(const ListModel& list, std::size_t row)
{
    for (std::size_t column = 0; column < list.ColumnCount(); ++column)
        if (auto failure = list.EntryFailure(row, column, list.Cell(row, column)))
            return failure;
    return std::nullopt;
}

// Takes out of `read` the rows that may not be pasted, with one message each.
void RefuseRowsThatCannotBeEntered(ListModel& read, LineMessages& refused)
{
    for (std::size_t row = 0; row < read.RowCount();) {
        if (auto failure = RowEntryFailure(read, row)) {
            refused.push_back(std::move(*failure));
            read.DeleteRow(row);
        } else {
            ++row;
        }
    }
}

// A fixed list's rows are named by their first cell ("PORT", "1"); a line names its row by
// its first field after the letter. Each line is read on its own into a fresh list, and the
// row it named is copied across, so a line sets only what it names.
void PasteIntoFixedRows(ListModel& list, const ProgramLines& lines, PastedRows& pasted)
{
    for (const std::string& line : lines) {
        auto single = MakeListModel(list.Kind());
        LineMessages messages = single->Load({line});
        if (!messages.empty()) {
            pasted.refused.push_back(std::move(messages.front()));
            continue;
        }
        // The fields are views into the text after the letter, which must outlive them.
        const std::string afterLetter = TextFrom(line, 1);
        const LeadingFields named = TakeFields(afterLetter, 1);
        if (named.fields.empty())
            continue;
        const std::string name(named.fields.front());
        std::optional<std::string> failure;
        for (std::size_t from = 0; from < single->RowCount() && !failure; ++from)
            if (single->Cell(from, 0) == name)
                failure = RowEntryFailure(*single, from);
        if (failure) {
            pasted.refused.push_back(std::move(*failure));
            continue;
        }
        for (std::size_t row = 0; row < list.RowCount(); ++row) {
            if (list.Cell(row, 0) != name)
                continue;
            for (std::size_t from = 0; from < single->RowCount(); ++from) {
                if (single->Cell(from, 0) != name)
                    continue;
                for (std::size_t column = 1; column < list.ColumnCount(); ++column)
                    list.SetCell(row, column, single->Cell(from, column));
            }
            pasted.rows.push_back(row);
            list.SetModified(true);
        }
    }
}

}  // namespace

std::string CopiedRowsText(const ListModel& list, const std::vector<std::size_t>& rows)
{
    std::string text;
    for (const std::size_t row : rows) {
        for (const std::string& line : list.RowLines(row)) {
            text += line;
            text += '\n';
        }
    }
    return text;
}

PastedRows PasteRows(ListModel& list, std::string_view text, std::size_t at)
{
    PastedRows pasted;
    ProgramLines own;
    for (std::string& line : SplitProgramText(text)) {
        if (BelongsTo(list.Description(), line))
            own.push_back(std::move(line));
        else
            pasted.refused.push_back(UnreadableLineMessage(line));
    }
    if (IsFixedList(list.Kind())) {
        PasteIntoFixedRows(list, own, pasted);
        return pasted;
    }
    // The lines are read as a file's are, into a list of their own, whose rows then move in.
    auto read = MakeListModel(list.Kind());
    LineMessages unreadable = read->Load(own);
    pasted.refused.insert(pasted.refused.end(), std::make_move_iterator(unreadable.begin()),
                          std::make_move_iterator(unreadable.end()));
    RefuseRowsThatCannotBeEntered(*read, pasted.refused);
    const std::size_t first = std::min(at, list.RowCount());
    const std::size_t count = read->RowCount();
    if (count == 0)
        return pasted;
    list.InsertRows(first, *read);
    for (std::size_t i = 0; i < count; ++i)
        pasted.rows.push_back(first + i);
    return pasted;
}

}  // namespace tramelo
