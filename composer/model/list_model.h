#pragma once
// The rows of one list and everything a list does with them, without any window: appending,
// deleting, sorting, clearing, reading program lines (Load, Merge), writing them (ToLines) and
// validating. A list panel shows and edits a ListModel; a command line can use it directly.
//
// Encodings: every cell, raw code and program line is Windows-1252 bytes; every message
// (unreadable lines, failed checks) is UTF-8, ready for the message box.

#include "composer/model/cell_checks.h"
#include "composer/model/list_description.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tramelo {

/// The first cell that fails its check: where it is and the full user message.
struct CellFailure {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string message;  // "Error de sintaxis:\n" + check text, UTF-8
};

using ProgramLines = std::vector<std::string>;
/// Messages of unreadable lines, one per bad line, in input order ("Error de sintaxis: " + line).
using LineMessages = std::vector<std::string>;

class ListModel {
    struct StoredRow {
        std::vector<std::string> cells;  // one text per data column
        // The raw command list's code, shared while it is the new-row code so that a file of
        // many bare "C" lines costs no kilobyte per row; null in the other lists.
        std::shared_ptr<const std::string> rawCode;
        bool operator==(const StoredRow& other) const;
    };

public:
    /// A copy of all rows of a list (cells and raw codes), as the edit history keeps it.
    /// Raw codes are shared with the list, so a copy costs about what the cells hold.
    class Rows {
    public:
        /// About how much memory the copy holds, raw codes counted in full.
        std::size_t ApproximateBytes() const;

    private:
        friend class ListModel;
        std::vector<StoredRow> rows_;
    };

    explicit ListModel(ListKind kind);
    virtual ~ListModel();
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;

    const ListDescription& Description() const { return description_; }
    ListKind Kind() const { return description_.kind; }

    // Cells. A row holds one text per data column (button columns hold an empty text); the
    // test column is not part of the rows.
    std::size_t RowCount() const { return rows_.size(); }
    std::size_t ColumnCount() const { return description_.columns.size(); }
    const std::string& Cell(std::size_t row, std::size_t column) const;
    /// Changes a cell's text; does not set the modified flag (a user's edit does that through
    /// SetModified, as the grid's change notification arrives).
    void SetCell(std::size_t row, std::size_t column, std::string text);

    /// Appends one empty row (a raw command row also gets 1024 "F" as its raw code) and sets
    /// the modified flag.
    virtual void AppendRow();
    /// Appends a row and fills it from the values (button columns skipped), as reading does.
    void AddRow(const std::vector<std::string>& values);
    /// The "Agregar" rule: appends a row unless the last row is still blank. True if appended.
    bool AppendRowUnlessLastBlank();
    /// Deletes one row (with its raw code) and sets the modified flag; out of range does nothing.
    virtual void DeleteRow(std::size_t row);
    /// Removes all rows; the fixed lists then put back their default rows. Leaves the flag.
    virtual void Clear();
    /// Sorts the rows by the value of their number column (column 1), trimming texts at the
    /// right as it goes; raw codes move with their rows. Leaves the modified flag.
    virtual void Sort();

    /// Reads the list's own lines (labels from its label lines) and appends their rows.
    /// Returns one message per unreadable line of its letter (a line longer than QuotedLineLimit
    /// bytes is quoted cut short). Does not clear first.
    virtual LineMessages Load(const ProgramLines& lines) = 0;
    /// Adds a file's rows after the existing ones; only the NEC, raw and serial lists take any.
    virtual LineMessages Merge(const ProgramLines& lines);
    /// The list's program lines in file form: data lines, each followed by its label line.
    ProgramLines ToLines() const;
    /// The lines of one row in file form: its data line and label line (none for a serial
    /// port without a speed).
    virtual ProgramLines RowLines(std::size_t row) const = 0;

    /// Rows copied, put back and compared whole: what undo and redo work with.
    Rows CopyRows() const;
    /// Exchanges the list's rows with `rows`; leaves the modified flag.
    void SwapRows(Rows& rows);
    bool HasRows(const Rows& rows) const { return rows_ == rows.rows_; }
    /// Moves every row of `source` (a list of the same kind) in before row `at` (at the end
    /// when `at` is past it) and sets the modified flag; `source` is left empty.
    void InsertRows(std::size_t at, ListModel& source);

    /// The list's own check of one cell, or null when the cell has none. The check lives as
    /// long as the program.
    virtual const CellCheck* CheckFor(std::size_t row, std::size_t column) const;
    /// The check a cell is held to: its own, else the free-text one; null for a button column.
    const CellCheck* CellCheckAt(std::size_t row, std::size_t column) const;
    /// The message when `text` may not even be entered into the cell (a control character),
    /// else none: what typing, pasting and pasted rows are refused with.
    std::optional<std::string> EntryFailure(std::size_t row, std::size_t column,
                                            std::string_view text) const;
    /// The first failing cell, rows from the top, columns left to right.
    std::optional<CellFailure> Validate() const;

    /// The line that asks the controller to test a row: kind letter + number (e.g. "B7").
    std::string TestLine(std::size_t row) const;

    /// Raw codes, one per row, for the raw command list; other lists have none. They are held
    /// inside the rows, so appending, deleting, sorting, clearing and reading keep them
    /// parallel by construction.
    bool HasRawCodes() const { return hasRawCodes_; }
    /// The raw code of a row (Windows-1252 hex digits); empty for lists without raw codes.
    const std::string& RawCode(std::size_t row) const;
    /// Sets a row's raw code (as learning does); ignored by lists without raw codes.
    void SetRawCode(std::size_t row, std::string code);

    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

protected:
    /// One empty row (a new raw code for the raw list), modified flag set: what AppendRow does
    /// before any list's override, and what reading rows builds on.
    void AppendEmptyRow();
    void RemoveAllRows() { rows_.clear(); }

private:
    const ListDescription& description_;
    bool hasRawCodes_ = false;
    std::vector<StoredRow> rows_;
    bool modified_ = false;
};

/// Makes the model of one of the eight lists (with its fixed rows, for the fixed lists).
std::unique_ptr<ListModel> MakeListModel(ListKind kind);

/// A new raw code: 1024 "F" characters (all 512 bytes 0xFF).
const std::string& NewRawCode();

}  // namespace tramelo
