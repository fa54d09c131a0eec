#pragma once
// The cell checks bound to one list's grid: a check reads the cell's text from the grid and,
// when it fails, gives the grid the focus and makes that cell current before it throws
// SintaxErrorException, so the user sees at once which cell is wrong.

#include "cell_checks.h"

#include <string>
#include <vector>

class wxGrid;

class CellValidator {
public:
    explicit CellValidator(wxGrid& boundGrid) : grid(boundGrid) {}

    void CheckLabel(int row, int col);
    void CheckNumber(int row, int col);
    void CheckChoice(int row, int col, const std::vector<std::string>& allowed);
    void CheckNumberList(int row, int col);
    void CheckCode(int row, int col);
    void CheckIp(int row, int col);
    void CheckNoSpaces(int row, int col);

    /// Applies a list's check for that cell.
    void Check(int row, int col, const CellCheck& check);

private:
    [[noreturn]] void Fail(int row, int col, const std::string& message);

    wxGrid& grid;
};
