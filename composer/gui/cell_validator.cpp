/*
 * Checks grid cells as program text. The named checks only choose a CellCheck and pass it to
 * Check, which gets the verdict from CheckFailure and leaves a failure to Fail.
 */
#include "cell_validator.h"

#include "ansi_text.h"

#include <wx/grid.h>

void CellValidator::Check(int row, int col, const CellCheck& check)
{
    // The check sees the Windows-1252 form, so a character that this encoding lacks is judged as
    // '?'.
    const std::string text = WxToAnsi(grid.GetCellValue(row, col));
    if (const auto message = CheckFailure(check, text))
        Fail(row, col, *message);
}

void CellValidator::Fail(int row, int col, const std::string& message)
{
    grid.SetFocus();
    // The grid's own change of current cell, so the list's handler for it runs too.
    grid.SetGridCursor(row, col);
    grid.MakeCellVisible(row, col);
    // The throw comes last, once the cell is current; it also ends the caller's sequence of checks
    // at the first wrong cell.
    throw SintaxErrorException(message);
}

void CellValidator::CheckLabel(int row, int col)
{
    Check(row, col, {CheckKind::Label, {}});
}

void CellValidator::CheckNumber(int row, int col)
{
    Check(row, col, {CheckKind::Number, {}});
}

void CellValidator::CheckChoice(int row, int col, const std::vector<std::string>& allowed)
{
    Check(row, col, {CheckKind::Choice, allowed});
}

void CellValidator::CheckNumberList(int row, int col)
{
    Check(row, col, {CheckKind::NumberList, {}});
}

void CellValidator::CheckCode(int row, int col)
{
    Check(row, col, {CheckKind::Code, {}});
}

void CellValidator::CheckIp(int row, int col)
{
    Check(row, col, {CheckKind::Ip, {}});
}

void CellValidator::CheckNoSpaces(int row, int col)
{
    Check(row, col, {CheckKind::NoSpaces, {}});
}
