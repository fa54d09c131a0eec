// The main window's editing commands: undo and redo across the lists, rows copied and pasted
// as program lines through the clipboard, and finding a text in the lists. Keys that a cell
// editor uses for its own text (Ctrl+C, Ctrl+V) reach it first, so they keep editing text.

#include "composer/gui/main_window.h"

#include "composer/gui/ansi_text.h"
#include "composer/gui/find_dialog.h"
#include "composer/model/copied_rows.h"
#include "composer/model/program_file.h"
#include "composer/model/program_find.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <algorithm>
#include <tuple>

namespace tramelo {

using suite::ToWx;

namespace {

// The list whose lines the text starts with, for a paste made before any list was used.
std::optional<ListKind> ListOfFirstLine(const std::string& text)
{
    for (const std::string& line : SplitProgramText(text)) {
        for (const ListKind kind : ProgramListOrder) {
            const ListDescription& description = DescribeList(kind);
            if (line.front() == description.kindLetter ||
                (description.HasLabels() && line.rfind(description.labelTag, 0) == 0))
                return kind;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void MainWindow::BuildEditMenu()
{
    auto* edit = new wxMenu;
    edit->Append(UndoId, ToWx("&Deshacer\tCtrl+Z"), ToWx("Deshace el último cambio en las listas"));
    edit->Append(RedoId, ToWx("&Rehacer\tCtrl+Y"), ToWx("Rehace el último cambio deshecho"));
    edit->AppendSeparator();
    edit->Append(CopyRowsId, ToWx("&Copiar filas\tCtrl+C"),
                 ToWx("Copia las filas seleccionadas como líneas de programa"));
    edit->Append(PasteRowsId, ToWx("&Pegar filas\tCtrl+V"),
                 ToWx("Pega líneas de programa en la lista de su tipo"));
    edit->AppendSeparator();
    edit->Append(FindId, ToWx("&Buscar...\tCtrl+F"), ToWx("Busca un texto en las listas"));
    edit->Append(FindNextId, ToWx("Buscar &siguiente\tF3"),
                 ToWx("Busca la siguiente aparición del texto"));
    // After "Archivo", before "Ayuda".
    GetMenuBar()->Insert(1, edit, ToWx("&Edición"));
}

void MainWindow::BindEditCommands()
{
    Bind(wxEVT_MENU, &MainWindow::OnUndo, this, UndoId);
    Bind(wxEVT_MENU, &MainWindow::OnRedo, this, RedoId);
    Bind(wxEVT_MENU, &MainWindow::OnCopyRows, this, CopyRowsId);
    Bind(wxEVT_MENU, &MainWindow::OnPasteRows, this, PasteRowsId);
    Bind(wxEVT_MENU, &MainWindow::OnFind, this, FindId);
    Bind(wxEVT_MENU, &MainWindow::OnFindNext, this, FindNextId);
    Bind(wxEVT_MENU, &MainWindow::OnFindPrevious, this, FindPreviousId);
    for (const int id : {UndoId, RedoId, CopyRowsId, PasteRowsId})
        Bind(wxEVT_UPDATE_UI, &MainWindow::OnUpdateEditCommand, this, id);
    // GTK asks for the menus' states only as a menu opens, but a greyed item's key does
    // nothing: the states follow the window after every round of events instead.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (!IsBeingDeleted())  // its lists may be going already
            DoMenuUpdates();
        event.Skip();
    });
    // The grid copies its cells as tab-separated text on Ctrl+C by itself; in Tramelo the
    // keys copy and paste program lines. A cell editor is a window of its own, whose keys
    // never come here, so they keep editing its text.
    for (ListPanel* list : program_->Lists()) {
        list->Grid()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'C') {
                wxCommandEvent copy(wxEVT_MENU, CopyRowsId);
                OnCopyRows(copy);
            } else if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'V') {
                wxCommandEvent paste(wxEVT_MENU, PasteRowsId);
                OnPasteRows(paste);
            } else {
                event.Skip();
            }
        });
    }
    // The list the user works in is the one that last took the keyboard focus.
    listArea_->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        if (auto* list = dynamic_cast<ListPanel*>(event.GetWindow()))
            currentList_ = list;
        event.Skip();
    });
}

ListPanel* MainWindow::CurrentList()
{
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        if (auto* list = dynamic_cast<ListPanel*>(window)) {
            currentList_ = list;
            break;
        }
        if (window == this)
            break;
    }
    return currentList_;
}

void MainWindow::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    bool canAct = !controller_.IsBusy();
    switch (event.GetId()) {
        case UndoId: {
            // What is still being typed is taken back first, even with no step kept yet.
            bool typing = false;
            for (ListPanel* list : program_->Lists())
                typing = typing || list->Grid()->IsCellEditControlEnabled();
            canAct = canAct && (history_.CanUndo() || typing);
            break;
        }
        case RedoId:
            canAct = canAct && history_.CanRedo();
            break;
        case CopyRowsId: {
            ListPanel* list = CurrentList();
            const auto& lists = program_->Lists();
            canAct = list && std::find(lists.begin(), lists.end(), list) != lists.end() &&
                     !list->SelectedRows().empty();
            break;
        }
        default:
            break;
    }
    event.Enable(canAct);
}

void MainWindow::OnUndo(wxCommandEvent&)
{
    if (!controller_.IsBusy())
        FollowHistoryChange(program_->Undo());
}

void MainWindow::OnRedo(wxCommandEvent&)
{
    if (!controller_.IsBusy())
        FollowHistoryChange(program_->Redo());
}

void MainWindow::FollowHistoryChange(const std::optional<HistoryChange>& change)
{
    if (!change || !change->fileName)
        return;
    fileName_ = wxString::FromUTF8(*change->fileName);
    RefreshTitle();
}

void MainWindow::OnCopyRows(wxCommandEvent&)
{
    ListPanel* list = CurrentList();
    if (!list)
        return;
    const std::vector<std::size_t> rows = list->SelectedRows();
    wxString text;
    if (!rows.empty()) {
        text = AnsiToWx(CopiedRowsText(list->Model(), rows));
    } else {
        // No whole row selected: the current cell's text, as any table copies it.
        wxGrid* grid = list->Grid();
        const int row = grid->GetGridCursorRow();
        const int col = grid->GetGridCursorCol();
        if (row < 0 || col < 0 || row >= grid->GetNumberRows())
            return;
        text = grid->GetCellValue(row, col);
    }
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

void MainWindow::OnPasteRows(wxCommandEvent&)
{
    if (controller_.IsBusy())
        return;
    wxString text;
    {
        wxClipboardLocker clipboard;
        if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
            return;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data))
            return;
        text = data.GetText();
    }
    if (text.length() > MaxProgramFileBytes) {
        suite::ShowMessage(
            {.text = ToWx("El texto copiado es demasiado grande para ser un programa (más de "
                          "16 MiB)"),
             .title = "Tramelo"});
        return;
    }
    ListPanel* list = CurrentList();
    // One line without a line break is a cell's text (copied rows always end in one): it
    // goes into the current cell, unless whole rows are selected to paste after.
    if (list && !text.empty() && text.find_first_of("\r\n") == wxString::npos &&
        list->SelectedRows().empty() && list->PasteIntoCurrentCell(text))
        return;
    const std::string lines = WxToAnsi(text);
    if (!list) {
        const auto kind = ListOfFirstLine(lines);
        if (!kind)
            return;
        list = &program_->List(*kind);
    }
    list->PasteLines(lines);
}

void MainWindow::OnFind(wxCommandEvent&)
{
    if (!findDialog_)
        findDialog_ = new FindDialog(this, [this](bool forward) { FindNext(forward, true); });
    findDialog_->Present();
}

void MainWindow::OnFindNext(wxCommandEvent& event)
{
    if (!findDialog_ || findDialog_->Text().empty()) {
        OnFind(event);
        return;
    }
    FindNext(true, false);
}

void MainWindow::OnFindPrevious(wxCommandEvent& event)
{
    if (!findDialog_ || findDialog_->Text().empty()) {
        OnFind(event);
        return;
    }
    FindNext(false, false);
}

namespace {

const char* const WrappedForward = "Búsqueda reiniciada desde el principio";
const char* const WrappedBackward = "Búsqueda reiniciada desde el final";

// Whether the walk from `from` to `found` went round the end of the program (or its start,
// going backwards): past the cell it started at, or back to that very cell.
bool WentRound(const CellPlace& from, const CellPlace& found, bool forward)
{
    auto order = [](const CellPlace& place) {
        const auto* list = std::find(ProgramListOrder.begin(), ProgramListOrder.end(), place.list);
        return std::tuple(list - ProgramListOrder.begin(), place.row, place.column);
    };
    return forward ? order(found) <= order(from) : order(found) >= order(from);
}

}  // namespace

void MainWindow::FindNext(bool forward, bool fromBox)
{
    const std::string text = findDialog_->Text();
    if (text.empty())
        return;
    program_->CloseEditors();
    // From the current cell of the list the user works in; from the top before any.
    std::optional<CellPlace> from;
    if (ListPanel* list = CurrentList()) {
        const wxGrid* grid = list->Grid();
        if (grid->GetGridCursorRow() >= 0 && grid->GetGridCursorCol() >= 0)
            from = CellPlace{list->Model().Kind(), std::size_t(grid->GetGridCursorRow()),
                             std::size_t(grid->GetGridCursorCol())};
    }
    FindOptions options = findDialog_->Options();
    options.forward = forward;
    const auto found = FindInProgram(model_, text, from, options);
    // A note left by the last find is about that one.
    const wxString said = GetStatusBar() ? GetStatusBar()->GetStatusText(0) : wxString();
    if (said == ToWx(WrappedForward) || said == ToWx(WrappedBackward))
        controller_.SetStatus(wxEmptyString);
    if (!found) {
        suite::ShowMessage(
            {.text = ToWx("No se encontró \"") + AnsiToWx(text) + ToWx("\" en el programa"),
             .title = "Tramelo"});
        return;
    }
    if (from && WentRound(*from, *found, forward))
        controller_.SetStatus(ToWx(forward ? WrappedForward : WrappedBackward));
    ListPanel& list = program_->List(found->list);
    currentList_ = &list;
    list.ShowCell(int(found->row), int(found->column));
    if (fromBox && findDialog_->IsShown()) {
        // The box keeps the keyboard: Enter goes on to the next match.
        findDialog_->Raise();
        findDialog_->TextField()->SetFocus();
    }
}

}  // namespace tramelo
