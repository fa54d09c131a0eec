/*
 * Holds the checks shared between lists and the reading and writing common to lists with labels.
 * Load gathers the labels from all the lines before it hands the data lines to ReadDataLine, so a
 * label line may come before or after its data line. RowLines writes the pair back.
 */
#include "composer/model/list_kinds.h"

#include "composer/model/text_encoding.h"

namespace tramelo {

const CellCheck& LabelCheck()
{
    static const CellCheck check{CheckKind::Label, {}};
    return check;
}

const CellCheck& NumberCheck()
{
    static const CellCheck check{CheckKind::Number, {}};
    return check;
}

const CellCheck& RowNumberCheck()
{
    static const CellCheck check{CheckKind::RowNumber, {}};
    return check;
}

const CellCheck& CodeCheck()
{
    static const CellCheck check{CheckKind::Code, {}};
    return check;
}

std::string UnreadableLineMessage(const std::string& line)
{
    return "Error de sintaxis: " + QuoteLineForMessage(line);
}

LabelledListModel::LabelledListModel(ListKind kind, std::vector<const CellCheck*> columnChecks,
                                     MergeRule mergeRule)
    : ListModel(kind), columnChecks_(std::move(columnChecks)), mergeRule_(mergeRule)
{}

LineMessages LabelledListModel::Merge(const ProgramLines& lines)
{
    // Under any other rule the lines are ignored and no message is given.
    return mergeRule_ == MergeRule::ReadLikeLoad ? Load(lines) : LineMessages{};
}

const CellCheck* LabelledListModel::CheckFor(std::size_t, std::size_t column) const
{
    // Columns past the end of the table have no check. The table holds plain pointers, so the
    // checks must outlive the list.
    return column < columnChecks_.size() ? columnChecks_[column] : nullptr;
}

LineMessages LabelledListModel::Load(const ProgramLines& lines)
{
    const LabelMap labels = ReadLabels(Description().labelTag, lines);
    LineMessages messages;
    for (const std::string& line : lines) {
        // Lines of other kinds, label lines among them, are skipped without a message.
        if (line.empty() || line.front() != Description().kindLetter)
            continue;
        if (!ReadDataLine(line, labels))
            messages.push_back(SyntaxMessage(line));
    }
    return messages;
}

ProgramLines LabelledListModel::RowLines(std::size_t row) const
{
    // Column 1 holds the number and column 0 the label.
    return {DataLine(row), LabelLine(Description().labelTag, Cell(row, 1), Cell(row, 0))};
}

std::string LabelledListModel::LabelFor(const LabelMap& labels, const std::string& number) const
{
    return LabelForNumber(labels, number, Description().defaultLabelPrefix);
}

}  // namespace tramelo
