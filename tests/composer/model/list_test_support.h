#pragma once
// Small helpers shared by the list tests.

#include "composer/model/list_model.h"

#include <string>
#include <vector>

namespace tramelo {

/// The cells of a row, data columns only.
inline std::vector<std::string> RowCells(const ListModel& list, std::size_t row)
{
    std::vector<std::string> cells;
    for (std::size_t column = 0; column < list.ColumnCount(); ++column)
        cells.push_back(list.Cell(row, column));
    return cells;
}

/// A list read from the lines, with the messages it reported.
struct ReadList {
    std::unique_ptr<ListModel> list;
    LineMessages messages;
};

inline ReadList Read(ListKind kind, const ProgramLines& lines)
{
    ReadList read{MakeListModel(kind), {}};
    read.list->Clear();
    read.messages = read.list->Load(lines);
    return read;
}

using Cells = std::vector<std::string>;

}  // namespace tramelo
