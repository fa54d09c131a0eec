#pragma once
// The hex editor of the configuration dialog: a thin view over a HexBuffer that draws the offset,
// hexadecimal and text columns (16 bytes a row, a ruler on top), paints only the rows in sight,
// always inserts, and carries the pop-up menu whose commands act on this editor: cut, copy and
// paste as hex or text, delete, clear, search, and opening and saving ".hex" files.

#include "sniffer/hexedit/hex_buffer.h"
#include "sniffer/hexedit/hex_find.h"

#include <wx/fdrepdlg.h>
#include <wx/vscroll.h>

#include <string>

namespace vantel {

class HexEditorControl : public wxVScrolledWindow {
public:
    /// The pop-up menu's commands; tests send them as menu events.
    enum CommandId {
        CutAsHexId = wxID_HIGHEST + 700,
        CutAsTextId,
        CopyAsHexId,
        CopyAsTextId,
        PasteAsHexId,
        PasteAsTextId,
        DeleteSelectionId,
        ClearAllId,
        SearchId,
        OpenFileId,
        SaveFileId,
        SaveFileAsId,
    };

    HexEditorControl(wxWindow* parent, const wxString& name);
    ~HexEditorControl() override;

    const std::string& Bytes() const { return buffer_.Bytes(); }
    void SetBytes(std::string bytes);
    HexBuffer& Buffer() { return buffer_; }
    /// The file last opened or saved in this editor: "Save File" writes to it, "Save File As"
    /// offers its name.
    const wxString& FileName() const { return fileName_; }

    /// One Find Next with the find dialog's text, as its Find button does.
    void FindNext(const wxString& text, bool matchCase);

    static constexpr int BytesPerRow = 16;

private:
    enum class Column { Hex, Text };

    wxCoord OnGetRowHeight(size_t row) const override;
    void OnPaint(wxPaintEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseDrag(wxMouseEvent& event);
    void ShowPopupMenu(wxContextMenuEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void RunMenuCommand(wxCommandEvent& event);
    void SearchThroughDialog();
    void FindFromDialog(wxFindDialogEvent& event);

    /// The byte position at a point of the window, and which column it lies in.
    std::size_t PositionAt(const wxPoint& point, Column* column) const;
    void RowsChanged();
    void ShowCaret();

    /// Whether the bytes still fit a preset file after inserting this many over the selection.
    bool FitsAPreset(std::size_t inserted) const;
    void CopyToClipboard(bool asHex);
    void PasteFromClipboard(bool asHex);
    void OpenPresetFile();
    void SavePresetFileAs();
    /// Writes the bytes to `path`, which becomes the editor's file; says why when it cannot.
    void WritePresetFile(const wxString& path);

    HexBuffer buffer_;
    HexFindState findState_;
    wxFindReplaceData findData_;
    wxString fileName_;
    Column column_ = Column::Hex;
    wxSize charSize_;
};

}  // namespace vantel
