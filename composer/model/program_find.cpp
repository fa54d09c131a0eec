/*
 * Searches the text cells of the whole program as one ring of numbered cells. FindInProgram gives
 * each list a range of numbers, turns the current cell into its number, then steps round the ring
 * and asks CellContains about each cell. CellContains tries every byte position, comparing folded
 * bytes unless case matters and checking the neighbours for whole words. Nothing is kept between
 * calls, so the caller continues a search by passing the last place found.
 */
#include "composer/model/program_find.h"

#include <vector>

namespace tramelo {

namespace {

// The small form of a Windows-1252 letter; every other byte is itself.
unsigned char Folded(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return byte + ('a' - 'A');
    // Small forms lie 0x20 higher: Ñ 0xD1 becomes ñ 0xF1. The range stops before ß (0xDF), which
    // has no capital here, and × must not turn into ÷ (0xF7).
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)  // À..Þ without ×
        return byte + 0x20;
    switch (byte) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
            return byte + 0x10;
        // Ÿ breaks the 0x10 pattern of its neighbours: its small form ÿ is at 0xFF.
        case 0x9F:  // Ÿ
            return 0xFF;
        default:
            return byte;
    }
}

// Takes capitals and small letters alike, since it sees the cell's bytes unfolded; × and ÷ sit
// among the letters but separate words.
bool IsWordByte(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 'A' && byte <= 'Z') || byte == '_' || byte == 0x8A || byte == 0x8C ||
           byte == 0x8E || byte == 0x9A || byte == 0x9C || byte == 0x9E || byte == 0x9F ||
           (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}

// Reads text.size() bytes from `at` without a bounds check, so the caller must make sure they fit
// in the cell.
bool MatchesAt(std::string_view cell, std::size_t at, std::string_view text, bool matchCase)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(cell[at + i]);
        const auto b = static_cast<unsigned char>(text[i]);
        if (matchCase ? a != b : Folded(a) != Folded(b))
            return false;
    }
    return true;
}

// Both ends of the cell count as word borders. In "TV1 TV", the text "TV" at 0 fails because of
// the 1, while at 4 it stands alone.
bool StandsAlone(std::string_view cell, std::size_t at, std::size_t length)
{
    const bool startsWord = at == 0 || !IsWordByte(static_cast<unsigned char>(cell[at - 1]));
    const std::size_t end = at + length;
    const bool endsWord = end == cell.size() || !IsWordByte(static_cast<unsigned char>(cell[end]));
    return startsWord && endsWord;
}

// The cells that hold text, in program order, for one list.
std::vector<std::size_t> TextColumns(const ListModel& list)
{
    std::vector<std::size_t> columns;
    const auto& specs = list.Description().columns;
    for (std::size_t i = 0; i < specs.size(); ++i)
        if (specs[i].kind != ColumnKind::Button)
            columns.push_back(i);
    return columns;
}

}  // namespace

bool CellContains(std::string_view cell, std::string_view text, const FindOptions& options)
{
    // The size test also protects the loop below; a longer text could never fit.
    if (text.empty() || text.size() > cell.size())
        return false;
    // Goes on after a match that is not a whole word, since a later one in the same cell may be.
    for (std::size_t at = 0; at + text.size() <= cell.size(); ++at)
        if (MatchesAt(cell, at, text, options.matchCase) &&
            (!options.wholeWord || StandsAlone(cell, at, text.size())))
            return true;
    return false;
}

std::optional<CellPlace> FindInProgram(const ProgramModel& program, std::string_view text,
                                       std::optional<CellPlace> from, const FindOptions& options)
{
    if (text.empty())
        return std::nullopt;
    // The cells in program order are numbered list by list; the walk goes round that
    // sequence once, starting next to `from`.
    struct ListCells {
        const ListModel* list;
        std::vector<std::size_t> columns;
        std::size_t first;  // number of the list's first cell
        std::size_t count;
    };
    std::vector<ListCells> lists;
    std::size_t total = 0;
    std::optional<std::size_t> current;
    for (const ListKind kind : ProgramListOrder) {
        const ListModel& list = program.List(kind);
        ListCells cells{&list, TextColumns(list), total, 0};
        cells.count = cells.columns.size() * list.RowCount();
        // A current cell whose row is gone, or whose column holds buttons, leaves `current` empty,
        // and the walk then starts from an end of the program.
        if (from && from->list == kind && from->row < list.RowCount()) {
            for (std::size_t i = 0; i < cells.columns.size(); ++i)
                if (cells.columns[i] == from->column)
                    current = total + from->row * cells.columns.size() + i;
        }
        total += cells.count;
        lists.push_back(std::move(cells));
    }
    if (total == 0)
        return std::nullopt;

    std::size_t listIndex = 0;
    // Turns a cell number into its place and leaves listIndex on the list that holds it. With
    // first 12 and three columns, number 17 is 5 within the list: row 1, third text column.
    auto cellAt = [&](std::size_t number) {
        // Walks are mostly between neighbours: the list of the last cell is looked at first.
        if (number < lists[listIndex].first ||
            number >= lists[listIndex].first + lists[listIndex].count) {
            listIndex = 0;
            // Passes over lists without cells, as their range is empty; numbers below total always
            // end in some list, so the width is never zero there.
            while (number >= lists[listIndex].first + lists[listIndex].count)
                ++listIndex;
        }
        const ListCells& cells = lists[listIndex];
        const std::size_t within = number - cells.first;
        const std::size_t width = cells.columns.size();
        return CellPlace{cells.list->Kind(), within / width, cells.columns[within % width]};
    };
    for (std::size_t step = 1; step <= total; ++step) {
        std::size_t number = 0;
        // With 10 cells and current 3, forward visits 4 to 9, then 0 to 3; backwards visits 2 to
        // 0, then 9 to 3. Adding total before subtracting keeps the unsigned number from wrapping
        // below zero.
        if (options.forward)
            number = current ? (*current + step) % total : step - 1;
        else
            number = current ? (*current + total - step) % total : total - step;
        const CellPlace place = cellAt(number);
        // Relies on the cellAt call just above having moved listIndex to this cell's list.
        const ListModel& list = *lists[listIndex].list;
        if (CellContains(list.Cell(place.row, place.column), text, options))
            return place;
    }
    return std::nullopt;
}

}  // namespace tramelo
