/*
 * Stores a list's rows and carries out the operations common to all lists, leaving line formats
 * and cell checks to subclasses through virtual methods. Each row bundles its cells with an
 * optional raw code, so sorting, copying or moving rows can't separate the two. Rows come in
 * through AppendEmptyRow or InsertRows, which both raise the modified flag, whereas SetCell, Sort,
 * Clear and SwapRows leave it to the caller. Column 1 serves as the number for sorting and for
 * test lines.
 */
#include "composer/model/list_model.h"

#include "composer/model/list_kinds.h"
#include "composer/model/program_line.h"

#include "suite/trim.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tramelo {

namespace {

// One constant string serves every row that still has the new-row code. Since it is const, a row
// gets another code by replacing its pointer, not by editing the text.
const std::shared_ptr<const std::string>& SharedNewRawCode()
{
    static const auto code = std::make_shared<const std::string>(1024, 'F');
    return code;
}

}  // namespace

const std::string& NewRawCode()
{
    return *SharedNewRawCode();
}

ListModel::ListModel(ListKind kind)
    : description_(DescribeList(kind)), hasRawCodes_(kind == ListKind::RawCommands)
{}

ListModel::~ListModel() = default;

const std::string& ListModel::Cell(std::size_t row, std::size_t column) const
{
    // The column is checked by hand because cells[column] is unchecked; rows_.at() covers the row.
    if (column >= ColumnCount())
        throw std::out_of_range("ListModel::Cell column");
    return rows_.at(row).cells[column];
}

void ListModel::SetCell(std::size_t row, std::size_t column, std::string text)
{
    if (column >= ColumnCount())
        throw std::out_of_range("ListModel::SetCell column");
    rows_.at(row).cells[column] = std::move(text);
}

void ListModel::AppendEmptyRow()
{
    // Only raw lists get a non-null code, and RawCode dereferences that pointer without testing
    // it, so every row of a raw list must have one.
    rows_.push_back(
        {std::vector<std::string>(ColumnCount()), hasRawCodes_ ? SharedNewRawCode() : nullptr});
    modified_ = true;
}

void ListModel::AppendRow()
{
    AppendEmptyRow();
}

void ListModel::AddRow(const std::vector<std::string>& values)
{
    // Calls the non-virtual helper rather than AppendRow, so a subclass's override for new rows
    // doesn't run while rows are being read.
    AppendEmptyRow();
    std::vector<std::string>& row = rows_.back().cells;
    // Surplus values are dropped, and columns without a value stay empty.
    const std::size_t count = std::min(values.size(), ColumnCount());
    for (std::size_t i = 0; i < count; ++i)
        if (description_.columns[i].kind != ColumnKind::Button)
            row[i] = values[i];
}

bool ListModel::AppendRowUnlessLastBlank()
{
    if (!rows_.empty()) {
        // Leaves out the last grid column. With a test column that is the test button, so all data
        // columns count (buttons: 5 - 1 = 4); in the alias list it is the learn button, leaving 3
        // of 4.
        const std::size_t considered = std::min(description_.GridColumnCount() - 1, ColumnCount());
        const std::vector<std::string>& last = rows_.back().cells;
        const bool blank =
            std::all_of(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(considered),
                        [](const std::string& text) { return IsBlank(text); });
        if (blank)
            return false;
    }
    // Goes through the virtual AppendRow, so a subclass can prefill the new row.
    AppendRow();
    return true;
}

void ListModel::DeleteRow(std::size_t row)
{
    if (row >= rows_.size())
        return;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    modified_ = true;
}

void ListModel::Clear()
{
    rows_.clear();
}

void ListModel::Sort()
{
    if (rows_.empty())
        return;
    // The texts of every grid column but the last are trimmed at the right; a raw code is one
    // more value of its row and moves along untouched.
    const std::size_t trimmed = std::min(description_.GridColumnCount() - 1, ColumnCount());
    // Keys are worked out once per row, after trimming, rather than at every comparison.
    std::vector<std::uint64_t> keys;
    keys.reserve(rows_.size());
    for (StoredRow& row : rows_) {
        for (std::size_t i = 0; i < trimmed; ++i)
            row.cells[i] = suite::TrimRight(row.cells[i]);
        keys.push_back(LeadingNumberValue(row.cells[1]));
    }
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices keeps keys and rows aligned, and stability keeps rows with equal numbers in
    // their previous order: keys 10, 2, 2 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<StoredRow> sorted;
    sorted.reserve(rows_.size());
    // Each index occurs exactly once in the order, so no row is moved from twice.
    for (const std::size_t index : order)
        sorted.push_back(std::move(rows_[index]));
    rows_ = std::move(sorted);
}

bool ListModel::StoredRow::operator==(const StoredRow& other) const
{
    if (cells != other.cells)
        return false;
    // Equal pointers settle the common case of a shared code, and also two nulls, without
    // comparing the text.
    if (rawCode == other.rawCode)
        return true;
    return rawCode && other.rawCode && *rawCode == *other.rawCode;
}

std::size_t ListModel::Rows::ApproximateBytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const StoredRow& row : rows_) {
        bytes += sizeof(StoredRow);
        for (const std::string& cell : row.cells)
            bytes += sizeof(std::string) + cell.capacity();
        // A shared code is counted again for every row that uses it, so the total can exceed the
        // memory really held.
        if (row.rawCode)
            bytes += row.rawCode->size();
    }
    return bytes;
}

ListModel::Rows ListModel::CopyRows() const
{
    // Cell texts are duplicated, but raw codes are shared by pointer; SetRawCode on the list later
    // swaps only the list's pointer and leaves this copy as it was.
    Rows copy;
    copy.rows_ = rows_;
    return copy;
}

// The caller's object receives the rows that were in the list, so a second call with the same
// object reverses the first.
void ListModel::SwapRows(Rows& rows)
{
    rows_.swap(rows.rows_);
}

void ListModel::InsertRows(std::size_t at, ListModel& source)
{
    // Rows of another kind could have a different number of cells or lack the raw code this list
    // expects.
    if (source.Kind() != Kind())
        throw std::invalid_argument("ListModel::InsertRows: lists of different kinds");
    const auto position = rows_.begin() + static_cast<std::ptrdiff_t>(std::min(at, rows_.size()));
    rows_.insert(position, std::make_move_iterator(source.rows_.begin()),
                 std::make_move_iterator(source.rows_.end()));
    // Moving leaves the source with the same number of hollowed-out rows, so they have to be
    // removed explicitly.
    source.rows_.clear();
    modified_ = true;
}

ProgramLines ListModel::ToLines() const
{
    ProgramLines lines;
    // Two lines per row, data and label, is the usual case; this is only a capacity hint.
    lines.reserve(rows_.size() * 2);
    for (std::size_t row = 0; row < rows_.size(); ++row)
        for (std::string& line : RowLines(row))
            lines.push_back(std::move(line));
    return lines;
}

LineMessages ListModel::Merge(const ProgramLines&)
{
    return {};
}

const CellCheck* ListModel::CheckFor(std::size_t, std::size_t) const
{
    return nullptr;
}

const CellCheck* ListModel::CellCheckAt(std::size_t row, std::size_t column) const
{
    // This test comes first because it also guards the index into the columns.
    if (column >= ColumnCount() || description_.columns[column].kind == ColumnKind::Button)
        return nullptr;
    const CellCheck* own = CheckFor(row, column);
    return own ? own : &FreeTextCheck();
}

std::optional<std::string> ListModel::EntryFailure(std::size_t row, std::size_t column,
                                                   std::string_view text) const
{
    const CellCheck* check = CellCheckAt(row, column);
    return check ? tramelo::EntryFailure(*check, text) : std::nullopt;
}

std::optional<CellFailure> ListModel::Validate() const
{
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        for (std::size_t column = 0; column < ColumnCount(); ++column) {
            const CellCheck* check = CellCheckAt(row, column);
            if (check == nullptr)
                continue;
            // CheckFailure judges a finished cell, whereas EntryFailure above judges text about to
            // be entered.
            if (auto message = CheckFailure(*check, rows_[row].cells[column]))
                return CellFailure{row, column, *message};
        }
    }
    return std::nullopt;
}

std::string ListModel::TestLine(std::size_t row) const
{
    return description_.kindLetter + Cell(row, 1);
}

const std::string& ListModel::RawCode(std::size_t row) const
{
    // The method returns a reference, so lists without raw codes need an empty string that
    // outlives the call.
    static const std::string none;
    return hasRawCodes_ ? *rows_.at(row).rawCode : none;
}

void ListModel::SetRawCode(std::size_t row, std::string code)
{
    if (!hasRawCodes_)
        return;
    StoredRow& stored = rows_.at(row);
    // The comparison is by content, so a code read or learnt as the new-row value goes back to the
    // shared string instead of taking its own kilobyte.
    stored.rawCode = code == NewRawCode() ? SharedNewRawCode()
                                          : std::make_shared<const std::string>(std::move(code));
}

std::unique_ptr<ListModel> MakeListModel(ListKind kind)
{
    switch (kind) {
        case ListKind::Buttons:
            return MakeButtonListModel();
        case ListKind::Macros:
            return MakeMacroListModel();
        case ListKind::NecCommands:
            return MakeNecCommandListModel();
        case ListKind::RawCommands:
            return MakeRawCommandListModel();
        case ListKind::SerialCommands:
            return MakeSerialCommandListModel();
        case ListKind::SerialSpeeds:
            return MakeSerialSpeedListModel();
        case ListKind::IrAliases:
            return MakeIrAliasListModel();
        case ListKind::RemoteParameters:
            return MakeRemoteParameterListModel();
    }
    // Reached only by a value cast from outside the enumeration, since every named kind returns
    // above.
    throw std::invalid_argument("MakeListModel: unknown list");
}

}  // namespace tramelo
