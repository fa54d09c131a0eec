#include "composer/model/program_comparison.h"

#include "composer/model/program_line.h"
#include "composer/model/text_encoding.h"
#include "suite/trim.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace tramelo {

namespace {

// Lines quoted in a difference are cut here: a raw record is a thousand digits.
constexpr std::size_t ShownLineLength = 48;

bool StartsWith(const std::string& text, char letter)
{
    return !text.empty() && text.front() == letter;
}

// The record a line is kept under on the controller: its first field, or for a remote
// parameter the parameter's name.
std::string KeyOf(const std::string& line)
{
    if (StartsWith(line, 'R')) {
        const LeadingFields fields = TakeFields(std::string_view(line).substr(1), 1);
        return fields.fields.empty() ? "R" : "R " + std::string(fields.fields.front());
    }
    const LeadingFields fields = TakeFields(line, 1);
    return fields.fields.empty() ? std::string() : std::string(fields.fields.front());
}

// A raw code whose first byte is 0xFF reads back as an empty slot. (The line is in read-back
// form: one space between the name and the code.)
bool IsEmptyRawRecord(const std::string& line)
{
    const std::size_t space = line.find(' ');
    if (!StartsWith(line, 'C') || space == std::string::npos || line.size() < space + 3)
        return false;
    return std::toupper(static_cast<unsigned char>(line[space + 1])) == 'F' &&
           std::toupper(static_cast<unsigned char>(line[space + 2])) == 'F';
}

struct Row {
    std::size_t row = 0;
    std::string line;
};

// The controller-form lines of one list with the row each comes from. Every row gives one
// line, except in the speed list, where a port without a speed is left out.
std::vector<Row> RowLines(const ListModel& list)
{
    const ProgramLines lines = ControllerForm(list.ToLines());
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < list.RowCount(); ++row)
        if (lines.size() == list.RowCount() || !suite::TrimRight(list.Cell(row, 1)).empty())
            rows.push_back(row);
    std::vector<Row> result;
    for (std::size_t i = 0; i < lines.size(); ++i)
        result.push_back({i < rows.size() ? rows[i] : i, lines[i]});
    return result;
}

std::optional<ListKind> ListOfLetter(char letter)
{
    for (const ListKind kind : ProgramListOrder)
        if (DescribeList(kind).kindLetter == letter)
            return kind;
    return std::nullopt;
}

std::string Shown(const std::string& line)
{
    std::string text = Windows1252ToUtf8(line.substr(0, ShownLineLength));
    if (line.size() > ShownLineLength)
        text += "...";
    return "«" + text + "»";
}

// One list: identical records first, then records of the same key that differ, then what
// only one side has.
void CompareList(ListKind kind, const std::vector<Row>& rows,
                 const std::vector<std::string>& records, std::vector<ProgramDifference>& out)
{
    std::vector<bool> used(records.size(), false);
    std::unordered_map<std::string, std::vector<std::size_t>> byLine;
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;
    for (std::size_t i = records.size(); i-- > 0;) {
        byLine[records[i]].push_back(i);
        byKey[KeyOf(records[i])].push_back(i);
    }
    // Takes the first record of `candidates` not matched yet.
    auto take = [&](std::vector<std::size_t>& candidates) -> std::optional<std::size_t> {
        while (!candidates.empty()) {
            const std::size_t index = candidates.back();
            candidates.pop_back();
            if (!used[index]) {
                used[index] = true;
                return index;
            }
        }
        return std::nullopt;
    };

    std::vector<const Row*> unmatched;
    for (const Row& row : rows) {
        const auto same = byLine.find(row.line);
        if (same == byLine.end() || !take(same->second))
            unmatched.push_back(&row);
    }
    for (const Row* row : unmatched) {
        const auto sameKey = byKey.find(KeyOf(row->line));
        const auto record =
            sameKey == byKey.end() ? std::optional<std::size_t>() : take(sameKey->second);
        out.push_back({kind, row->row, row->line, record ? records[*record] : std::string()});
    }
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!used[i])
            out.push_back({kind, std::nullopt, {}, records[i]});
}

}  // namespace

std::string ReadBackLine(const std::string& line)
{
    if (StartsWith(line, 'S') || StartsWith(line, 'R'))
        return line;
    return CollapseSpaces(line);
}

std::vector<ProgramDifference> CompareWithController(const ProgramModel& program,
                                                     const ProgramLines& controllerLines)
{
    std::vector<std::vector<std::string>> records(ProgramListOrder.size());
    for (const std::string& line : controllerLines) {
        const auto kind = line.empty() ? std::nullopt : ListOfLetter(line.front());
        if (kind)
            records[static_cast<std::size_t>(*kind)].push_back(line);
    }
    std::vector<ProgramDifference> differences;
    for (const ListKind kind : ProgramListOrder) {
        std::vector<Row> rows;
        for (Row& row : RowLines(program.List(kind))) {
            row.line = ReadBackLine(row.line);
            if (!row.line.empty() && !IsEmptyRawRecord(row.line))
                rows.push_back(std::move(row));
        }
        const std::size_t first = differences.size();
        CompareList(kind, rows, records[static_cast<std::size_t>(kind)], differences);
        std::stable_sort(differences.begin() + std::ptrdiff_t(first), differences.end(),
                         [](const ProgramDifference& a, const ProgramDifference& b) {
                             return a.row.has_value() && (!b.row || *a.row < *b.row);
                         });
    }
    return differences;
}

std::string DifferenceText(const ProgramDifference& difference)
{
    std::string text = DescribeList(difference.list).title;
    if (!difference.row)
        return text + ": el controlador tiene además " + Shown(difference.controllerLine);
    text += ", fila " + std::to_string(*difference.row + 1) + ": ";
    if (difference.controllerLine.empty())
        return text + "el controlador no tiene " + Shown(difference.programLine);
    return text + "en la lista " + Shown(difference.programLine) + ", en el controlador " +
           Shown(difference.controllerLine);
}

std::string ComparisonText(const std::vector<ProgramDifference>& differences)
{
    if (differences.empty())
        return "igual";
    std::string text;
    for (const ProgramDifference& difference : differences)
        text += (text.empty() ? "" : "\n") + DifferenceText(difference);
    return text;
}

}  // namespace tramelo
