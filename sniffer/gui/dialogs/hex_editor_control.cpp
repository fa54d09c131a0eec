/*
 * Draws and edits a buffer of bytes as an offset, a hexadecimal and a text column, on a scrolled
 * window that counts in rows. buffer_ holds the bytes, the caret and the selection, and keys,
 * mouse and menu commands act on it. Edits then go through RowsChanged, which sets the row count,
 * and ShowCaret, which scrolls to the caret and asks for a repaint; OnPaint draws from the buffer
 * again. column_ decides whether a typed character is a hexadecimal digit or text. Typing and
 * pasting ask FitsAPreset before they insert.
 */
#include "sniffer/gui/dialogs/hex_editor_control.h"

#include "sniffer/gui/dialogs/save_file_choice.h"
#include "sniffer/hexedit/hex_preset_file.h"
#include "sniffer/hexedit/hex_text.h"
#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/utf8_text.h"
#include "suite/hex_digits.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

namespace vantel {

namespace {

constexpr int Margin = 4;
constexpr int OffsetChars = 8;  // "0x" and six digits
constexpr int HexStartChar = OffsetChars + 2;
// Each byte takes three characters, two digits and a blank, and one more blank sets the text
// column apart. With 16 bytes a row, the text would start at character 10 + 48 + 1 = 59 and a line
// would be 75 characters long.
constexpr int TextStartChar = HexStartChar + HexEditorControl::BytesPerRow * 3 + 1;
constexpr int LineChars = TextStartChar + HexEditorControl::BytesPerRow;

const wxString HexFileFilter = "Hex files (*.hex)|*.hex;*.HEX|All Files (*.*)|*.*";

// Bytes to clipboard text and back. Valid UTF-8 is text as it stands; anything else is shown
// byte for byte (Latin-1), so no byte is lost on the way.
wxString TextOfBytes(const std::string& bytes)
{
    // FromUTF8 gives an empty string for invalid input, so an empty result for bytes that are not
    // empty selects Latin-1. The bytes C3 A9 are one letter in UTF-8; a lone E9 is invalid there
    // and becomes the same letter through Latin-1.
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

std::string BytesOfText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// The selected bytes unchanged, as Copy as Text and Cut as Text put them on the clipboard.
const wxDataFormat& RawBytesFormat()
{
    static const wxDataFormat format("application/x-vantel-bytes");
    return format;
}

// Bytes from 0x80 up give a dot whether char is signed or not: as negative values they fail the
// first test, as positive ones the second. The text column is therefore plain ASCII.
char PrintableOrDot(char byte)
{
    return (byte >= 0x20 && byte < 0x7F) ? byte : '.';
}

}  // namespace

HexEditorControl::HexEditorControl(wxWindow* parent, const wxString& name)
    : wxVScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxVSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS, name)
{
    // wxAutoBufferedPaintDC requires this style; OnPaint fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
    // The columns are placed by multiplying one character width, so a proportional substitute for
    // a missing font would break the layout. charSize_ is measured only after the font is settled.
    if (!GetFont().IsFixedWidth())
        SetFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    charSize_ = wxSize(GetCharWidth(), GetCharHeight() + 2);
    SetMinSize(wxSize(
        2 * Margin + LineChars * charSize_.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) + 4,
        4 * charSize_.y));
    findData_.SetFlags(wxFR_DOWN);
    RowsChanged();

    Bind(wxEVT_PAINT, &HexEditorControl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &HexEditorControl::OnMouseDown, this);
    Bind(wxEVT_MOTION, &HexEditorControl::OnMouseDrag, this);
    Bind(wxEVT_CONTEXT_MENU, &HexEditorControl::ShowPopupMenu, this);
    Bind(wxEVT_KEY_DOWN, &HexEditorControl::OnKeyDown, this);
    Bind(wxEVT_CHAR, &HexEditorControl::OnChar, this);
    // One binding covers the whole id range, so the menu ids must stay consecutive, with
    // CutAsHexId first and SaveFileAsId last.
    Bind(wxEVT_MENU, &HexEditorControl::RunMenuCommand, this, CutAsHexId, SaveFileAsId);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
}

HexEditorControl::~HexEditorControl() = default;

void HexEditorControl::SetBytes(std::string bytes)
{
    buffer_.Assign(std::move(bytes));
    RowsChanged();
}

wxCoord HexEditorControl::OnGetRowHeight(size_t) const
{
    return charSize_.y;
}

// To be called after a change to the bytes. The row count is set before the caret is shown, since
// the window cannot scroll to a row beyond its count.
void HexEditorControl::RowsChanged()
{
    // One row more than the data needs: the ruler covers the top row of the window, and the
    // caret may stand after the last byte.
    SetRowCount(buffer_.Size() / BytesPerRow + 2);
    ShowCaret();
}

void HexEditorControl::ShowCaret()
{
    const std::size_t row = buffer_.Caret() / BytesPerRow;
    const std::size_t first = GetVisibleRowsBegin();
    const std::size_t last = GetVisibleRowsEnd();  // one past; the ruler hides one row
    // With the ruler over one row, data rows `first` to `last - 2` can be seen. If `first` is 0,
    // `last` is 5 and the caret is in row 4, then 4 + 2 > 5 and the window scrolls to row 4 + 2 -
    // 5 = 1, which leaves row 4 at the bottom. A window of fewer than two rows has no room for a
    // data row and is not scrolled down.
    if (row < first)
        ScrollToRow(row);
    else if (last > first + 1 && row + 2 > last)
        ScrollToRow(row + 2 - (last - first));
    Refresh();
}

void HexEditorControl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The control's own state, without that of its parents: a message box that disables the form
    // meanwhile does not turn the editor grey.
    const bool enabled = IsThisEnabled();
    const wxColour background =
        wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_BTNFACE);
    const wxColour text =
        wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT);
    const wxColour dim = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    dc.SetFont(GetFont());

    const int cw = charSize_.x;
    const int ch = charSize_.y;
    auto xOf = [cw](int characters) {
        return Margin + characters * cw;
    };

    // Ruler.
    dc.SetTextForeground(dim);
    dc.SetTextBackground(background);
    wxString hexRuler;
    wxString textRuler;
    for (int i = 0; i < BytesPerRow; ++i) {
        hexRuler += wxString::Format("%02X ", i);
        textRuler += wxString::Format("%X", i);
    }
    dc.DrawText(hexRuler, xOf(HexStartChar), 0);
    dc.DrawText(textRuler, xOf(TextStartChar), 0);
    dc.SetPen(wxPen(dim));
    dc.DrawLine(0, ch - 1, GetClientSize().x, ch - 1);

    // One text per column and row, the selected part drawn over it: a few calls per row
    // rather than two per byte keep a repaint cheap.
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::string& bytes = buffer_.Bytes();
    // One more than the full rows, so that the caret has a row to stand in when the last one is
    // full or there are no bytes at all.
    const std::size_t dataRows = bytes.size() / BytesPerRow + 1;
    const std::size_t firstRow = GetVisibleRowsBegin();
    const std::size_t endRow = std::min<std::size_t>(GetVisibleRowsEnd(), dataRows);
    for (std::size_t row = firstRow; row < endRow; ++row) {
        const int y = ch * static_cast<int>(row - firstRow + 1);
        const std::size_t rowStart = row * BytesPerRow;
        if (rowStart > bytes.size())
            break;
        const std::size_t count = std::min<std::size_t>(BytesPerRow, bytes.size() - rowStart);
        std::string hexLine;
        std::string textLine;
        for (std::size_t i = 0; i < count; ++i) {
            // Unsigned, because a negative char would shift to a negative index into `digits`. The
            // byte 0xA7 takes digits[10] and digits[7], which gives "A7".
            const auto value = static_cast<unsigned char>(bytes[rowStart + i]);
            hexLine += digits[value >> 4];
            hexLine += digits[value & 0x0F];
            hexLine += ' ';
            textLine += PrintableOrDot(bytes[rowStart + i]);
        }
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(dim);
        dc.DrawText(wxString::Format("0x%06zX", rowStart), xOf(0), y);
        dc.SetTextForeground(text);
        dc.DrawText(hexLine, xOf(HexStartChar), y);
        dc.DrawText(textLine, xOf(TextStartChar), y);

        // The part of the selection that falls in this row; there is none unless `from` is below
        // `to`. With 16 bytes a row, a selection from 14 to 20 paints bytes 14 and 15 in the first
        // row and 16 to 19 in the second.
        const std::size_t from = std::max(buffer_.SelectionStart(), rowStart);
        const std::size_t to = std::min(buffer_.SelectionEnd(), rowStart + count);
        if (from < to) {
            const std::size_t a = from - rowStart;
            const std::size_t n = to - from;
            dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
            dc.SetTextForeground(highlightText);
            dc.SetTextBackground(highlight);
            // Three characters a byte less the last blank, so the highlight ends with the last
            // digit: two bytes take five characters.
            dc.DrawText(hexLine.substr(3 * a, 3 * n - 1),
                        xOf(HexStartChar + 3 * static_cast<int>(a)), y);
            dc.DrawText(textLine.substr(a, n), xOf(TextStartChar + static_cast<int>(a)), y);
        }
    }

    // Caret: a bar before its byte in the column being typed into, a frame in the other.
    const std::size_t caret = buffer_.Caret();
    const std::size_t caretRow = caret / BytesPerRow;
    if (caretRow >= firstRow && caretRow < endRow) {
        const int y = ch * static_cast<int>(caretRow - firstRow + 1);
        const int i = static_cast<int>(caret % BytesPerRow);
        // After the first of two digits the bar moves on by one character, showing that the next
        // digit completes this byte.
        const int hexX = xOf(HexStartChar + 3 * i) + (buffer_.AwaitingLowHalf() ? cw : 0);
        const int textX = xOf(TextStartChar + i);
        const int barX = column_ == Column::Hex ? hexX : textX;
        const int boxX = column_ == Column::Hex ? textX : hexX;
        dc.SetPen(wxPen(HasFocus() ? text : dim, 2));
        dc.DrawLine(barX, y, barX, y + ch);
        dc.SetPen(wxPen(dim, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(boxX, y, column_ == Column::Hex ? cw : 2 * cw, ch);
    }
}

std::size_t HexEditorControl::PositionAt(const wxPoint& point, Column* column) const
{
    const int cw = charSize_.x;
    const int ch = charSize_.y;
    const int rowOnScreen = std::max(0, point.y / ch - 1);
    const std::size_t row = GetVisibleRowsBegin() + static_cast<std::size_t>(rowOnScreen);
    const int character = (point.x - Margin) / std::max(1, cw);
    int index = 0;
    if (character >= TextStartChar - 1) {
        *column = Column::Text;
        index = character - TextStartChar;
    } else {
        *column = Column::Hex;
        // Both digits of a byte lead to its own index and the blank after them to the next. With
        // the column starting at 10, characters 10 and 11 give 1 / 3 and 2 / 3, both 0, and
        // character 12 gives 3 / 3 = 1.
        index = (character - HexStartChar + 1) / 3;
    }
    // The upper bound is one past the row's last byte, so a click to the right of a row puts the
    // caret after it; the end of the data limits the result once more.
    index = std::clamp(index, 0, BytesPerRow);
    return std::min(row * BytesPerRow + static_cast<std::size_t>(index), buffer_.Size());
}

void HexEditorControl::OnMouseDown(wxMouseEvent& event)
{
    SetFocus();
    buffer_.MoveCaret(PositionAt(event.GetPosition(), &column_), event.ShiftDown());
    Refresh();
}

void HexEditorControl::OnMouseDrag(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
        return;
    // A drag across into the other column extends the selection but leaves the typing column as
    // the click chose it.
    Column ignored;
    buffer_.MoveCaret(PositionAt(event.GetPosition(), &ignored), true);
    ShowCaret();
}

void HexEditorControl::OnKeyDown(wxKeyEvent& event)
{
    const std::size_t caret = buffer_.Caret();
    const std::size_t size = buffer_.Size();
    // A page is the visible rows less the one under the ruler, and at least one row, so the page
    // keys still move in a window one row high.
    const std::size_t page =
        std::max<std::size_t>(1, GetVisibleRowsEnd() - GetVisibleRowsBegin() - 1) * BytesPerRow;
    const bool extend = event.ShiftDown();
    std::size_t target = caret;
    switch (event.GetKeyCode()) {
        case WXK_LEFT:
            target = caret > 0 ? caret - 1 : 0;
            break;
        case WXK_RIGHT:
            target = caret + 1;
            break;
        case WXK_UP:
            target = caret >= BytesPerRow ? caret - BytesPerRow : caret;
            break;
        case WXK_DOWN:
            target = caret + BytesPerRow <= size ? caret + BytesPerRow : caret;
            break;
        case WXK_PAGEUP:
            target = caret >= page ? caret - page : 0;
            break;
        case WXK_PAGEDOWN:
            target = std::min(caret + page, size);
            break;
        case WXK_HOME:
            // With 16 bytes a row, Home at caret 37 goes to 37 - 5 = 32 and End to 47, or to the
            // end of the data if that comes sooner.
            target = event.ControlDown() ? 0 : caret - caret % BytesPerRow;
            break;
        case WXK_END:
            target = event.ControlDown()
                         ? size
                         : std::min(caret - caret % BytesPerRow + BytesPerRow - 1, size);
            break;
        case WXK_BACK:
            buffer_.DeleteBackward();
            RowsChanged();
            return;
        case WXK_DELETE:
            buffer_.DeleteForward();
            RowsChanged();
            return;
        case WXK_TAB:
            // Tab switches between the columns only with Ctrl; plain Tab leaves the editor.
            if (event.ControlDown()) {
                column_ = column_ == Column::Hex ? Column::Text : Column::Hex;
                Refresh();
            } else {
                // wxWANTS_CHARS brings Tab to the editor instead of the dialog, so moving the
                // focus on has to be asked for.
                Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                           : wxNavigationKeyEvent::IsForward);
            }
            return;
        default:
            // Skipping lets the key go on to become a character event for OnChar; the keys handled
            // above end here.
            event.Skip();
            return;
    }
    buffer_.MoveCaret(target, extend);
    ShowCaret();
}

void HexEditorControl::OnChar(wxKeyEvent& event)
{
    const wxChar character = event.GetUnicodeKey();
    if (event.ControlDown() || event.AltDown() || character == WXK_NONE || character < 0x20) {
        event.Skip();
        return;
    }
    if (column_ == Column::Hex) {
        // The range test comes before the cast, which would cut U+0141 down to 0x41, the digit A.
        // Only the first digit of a byte is tested for room; the second adds no further byte.
        const int digit =
            character < 0x80 ? suite::HexDigitValue(static_cast<char>(character)) : -1;
        if (digit < 0 || (!buffer_.AwaitingLowHalf() && !FitsAPreset(1))) {
            wxBell();  // not a hexadecimal digit, or no room for another byte
            return;
        }
        buffer_.TypeHexDigit(digit);
    } else {
        // A character can take up to four bytes in UTF-8, so room is asked for the encoded length.
        const std::string bytes = BytesOfText(wxString(character));
        if (!FitsAPreset(bytes.size())) {
            wxBell();
            return;
        }
        buffer_.Insert(bytes);
    }
    RowsChanged();
}

void HexEditorControl::ShowPopupMenu(wxContextMenuEvent&)
{
    auto* cutAs = new wxMenu;
    cutAs->Append(CutAsHexId, "Hex");
    cutAs->Append(CutAsTextId, "Text");
    auto* copyAs = new wxMenu;
    copyAs->Append(CopyAsHexId, "Hex");
    copyAs->Append(CopyAsTextId, "Text");
    auto* pasteAs = new wxMenu;
    pasteAs->Append(PasteAsHexId, "Hex");
    pasteAs->Append(PasteAsTextId, "Text");
    wxMenu menu;
    menu.AppendSubMenu(cutAs, "Cut as");
    menu.AppendSubMenu(copyAs, "Copy as");
    menu.AppendSubMenu(pasteAs, "Paste as");
    menu.Append(DeleteSelectionId, "Delete");
    menu.Append(ClearAllId, "Clear All");
    menu.Append(SearchId, "Search");
    menu.AppendSeparator();
    menu.Append(OpenFileId, "Open File");
    menu.Append(SaveFileId, "Save File");
    menu.Append(SaveFileAsId, "Save File As");
    menu.Enable(SaveFileId, !fileName_.empty());
    PopupMenu(&menu);
}

// Commands that may change the bytes break out of the switch to reach RowsChanged; search and
// saving return early because the bytes stay as they are.
void HexEditorControl::RunMenuCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
        case CutAsHexId:
        case CutAsTextId:
            CopyToClipboard(event.GetId() == CutAsHexId);
            buffer_.DeleteSelection();
            break;
        case CopyAsHexId:
        case CopyAsTextId:
            CopyToClipboard(event.GetId() == CopyAsHexId);
            break;
        case PasteAsHexId:
        case PasteAsTextId:
            PasteFromClipboard(event.GetId() == PasteAsHexId);
            break;
        case DeleteSelectionId:
            buffer_.DeleteSelection();
            break;
        case ClearAllId:
            buffer_.SelectAll();
            buffer_.DeleteSelection();
            break;
        case SearchId:
            SearchThroughDialog();
            return;
        case OpenFileId:
            OpenPresetFile();
            break;
        case SaveFileId:
            if (!fileName_.empty())
                WritePresetFile(fileName_);
            return;
        case SaveFileAsId:
            SavePresetFileAs();
            return;
        default:
            return;
    }
    RowsChanged();
}

void HexEditorControl::CopyToClipboard(bool asHex)
{
    const std::string selected = buffer_.SelectedBytes();
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    if (asHex) {
        wxTheClipboard->SetData(new wxTextDataObject(HexTextOfBytes(selected)));
        return;
    }
    // Clipboard text ends at a NUL and is UTF-8: the bytes travel as they are beside it, and
    // Paste as Text takes them from there first.
    auto* both = new wxDataObjectComposite();
    auto* raw = new wxCustomDataObject(RawBytesFormat());
    raw->SetData(selected.size(), selected.data());
    both->Add(raw, true);
    both->Add(new wxTextDataObject(TextOfBytes(selected)));
    // The composite owns its parts and the clipboard takes over the composite, so nothing is
    // deleted here.
    wxTheClipboard->SetData(both);
}

void HexEditorControl::PasteFromClipboard(bool asHex)
{
    wxString text;
    std::optional<std::string> raw;
    {
        // The inner block closes the clipboard before the message below can appear, so it is not
        // held while the user reads.
        wxClipboardLocker clipboard;
        if (!!clipboard && !asHex && wxTheClipboard->IsSupported(RawBytesFormat())) {
            wxCustomDataObject data(RawBytesFormat());
            if (wxTheClipboard->GetData(data))
                raw.emplace(static_cast<const char*>(data.GetData()), data.GetSize());
        }
        if (!!clipboard && !raw && wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
        }
    }
    const std::string utf8 = BytesOfText(text);
    // The raw bytes win, and are fetched only for Paste as Text; otherwise hexadecimal text is
    // decoded and plain text goes in as UTF-8.
    const std::string bytes = raw ? *raw : asHex ? BytesOfHexText(utf8) : utf8;
    if (!FitsAPreset(bytes.size())) {
        suite::ShowMessage(
            {.text = wxString::Format(
                 "A preset holds at most %zu bytes; the clipboard's %zu bytes do not fit.",
                 MaxPresetBytes, bytes.size()),
             .title = "Vantel",
             .icon = suite::MessageIcon::Error,
             .owner = this});
        return;
    }
    buffer_.Insert(bytes);
}

// Selected bytes are left out of the count, as the insertion takes their place: with the preset
// full and ten bytes selected, ten fit and eleven do not.
bool HexEditorControl::FitsAPreset(std::size_t inserted) const
{
    // A preset larger than the reader accepts could be saved but never opened again.
    const std::size_t kept = buffer_.Size() - (buffer_.SelectionEnd() - buffer_.SelectionStart());
    return inserted <= MaxPresetBytes - kept;
}

void HexEditorControl::FindNext(const wxString& text, bool matchCase)
{
    const HexFindResult result = FindNextInHex(findState_, buffer_, BytesOfText(text), matchCase);
    if (result.found) {
        SetFocus();
        ShowCaret();
        return;
    }
    suite::ShowMessage({.text = suite::ToWx(result.message),
                        .title = "Vantel",
                        .icon = suite::MessageIcon::Information,
                        .owner = this});
}

void HexEditorControl::SearchThroughDialog()
{
    // Modal over the configuration form, which is itself modal: a dialog beside it would get
    // neither keys nor clicks. Find searches and leaves it open; Cancel closes it.
    wxFindReplaceDialog dialog(this, &findData_, "Find", wxFR_NOWHOLEWORD | wxFR_NOUPDOWN);
    // Both events run the same search. findData_ is a member, so the text and options last from
    // one opening of the dialog to the next.
    dialog.Bind(wxEVT_FIND, &HexEditorControl::FindFromDialog, this);
    dialog.Bind(wxEVT_FIND_NEXT, &HexEditorControl::FindFromDialog, this);
    dialog.Bind(wxEVT_FIND_CLOSE, [&dialog](wxFindDialogEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    SetFocus();
}

void HexEditorControl::FindFromDialog(wxFindDialogEvent& event)
{
    FindNext(event.GetFindString(), (event.GetFlags() & wxFR_MATCHCASE) != 0);
}

void HexEditorControl::OpenPresetFile()
{
    suite::FileChooser dialog(this, "Open", wxEmptyString, wxEmptyString, HexFileFilter,
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    try {
        // Reading throws before Assign runs, so a file that cannot be read leaves both the bytes
        // and the remembered name as they were. RunMenuCommand updates the rows afterwards.
        buffer_.Assign(ReadHexPresetFile(std::string(path.fn_str())));
        fileName_ = path;
    } catch (const HexPresetFileError& error) {
        suite::ShowMessage({.text = suite::ToWx(error.what()),
                            .title = "Vantel",
                            .icon = suite::MessageIcon::Error,
                            .owner = this});
    }
}

void HexEditorControl::SavePresetFileAs()
{
    wxFileName remembered(fileName_);
    const std::optional<wxString> chosen = ChooseFileToSave(this, {.title = "Save As",
                                                                   .document = remembered.GetPath(),
                                                                   .name = remembered.GetFullName(),
                                                                   .filter = HexFileFilter,
                                                                   .extension = "hex"});
    if (chosen)
        WritePresetFile(*chosen);
}

void HexEditorControl::WritePresetFile(const wxString& path)
{
    try {
        WriteHexPresetFile(std::string(path.fn_str()), buffer_.Bytes());
        // Remembered only after a successful write, so a failed Save As leaves Save File with the
        // earlier file, or disabled if there was none.
        fileName_ = path;
    } catch (const HexPresetFileError& error) {
        suite::ShowMessage({.text = suite::ToWx(error.what()),
                            .title = "Vantel",
                            .icon = suite::MessageIcon::Error,
                            .owner = this});
    }
}

}  // namespace vantel
