#pragma once
// What a click on "Probar" or "Aprender" does: the list asks the application's Controller to
// run one element, or to learn a code from a remote control and fetch it into the row.

class Lista;

/// Checks the whole list, has the controller run the row's element (the list's letter and
/// the row's number, B7 say; the program is rewritten first when it changed) and selects
/// the row with its "Probar" cell current.
void TestRowOnController(Lista& list, int row);

/// Checks the row's number, marks the list changed, sends the learn command and puts the
/// code the controller recorded into the row (NEC commands, raw commands, aliases).
void LearnRowFromController(Lista& list, int row);
