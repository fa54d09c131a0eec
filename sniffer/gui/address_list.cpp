/*
 * A read-only combo control whose drop-down draws its rows straight from the owner's addresses, so
 * a long list needs no control item per address. SourceAddressList holds the addresses, the
 * selection and the longest length; Rows keeps only measurements and its own highlight. A choice
 * by mouse or key goes through Pick, which stores it and sends wxEVT_CHOICE, while SetSelection
 * changes the selection without that event. Append and Clear tell Rows when the count has changed.
 */
#include "sniffer/gui/address_list.h"

#include "suite/gui/utf8_text.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/vlbox.h>

#include <algorithm>

namespace vantel {

namespace {

constexpr int RowsShown = 16;

}  // namespace

// The drop-down: a virtual list box over the owner's addresses.
class SourceAddressList::Rows : public wxVListBox, public wxComboPopup {
public:
    explicit Rows(SourceAddressList& owner) : owner_(owner) {}

    bool Create(wxWindow* parent) override
    {
        if (!wxVListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SIMPLE))
            return false;
        wxClientDC measure(this);
        measure.SetFont(GetFont());
        // The 4 extra pixels leave room around the text, which OnDrawItem draws 2 pixels below the
        // top of the row.
        rowHeight_ = measure.GetCharHeight() + 4;
        characterWidth_ = measure.GetTextExtent("0").x;
        // Hovering moves only the list box's highlight; the owner's selection stays as it is until
        // PickRow.
        Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
            const int row = VirtualHitTest(event.GetPosition().y);
            if (row != wxNOT_FOUND && row != GetSelection())
                SetSelection(row);
        });
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            const int row = VirtualHitTest(event.GetPosition().y);
            if (row != wxNOT_FOUND)
                PickRow(row);
        });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
                if (GetSelection() != wxNOT_FOUND)
                    PickRow(GetSelection());
                else
                    Dismiss();
            } else if (event.GetKeyCode() == WXK_ESCAPE) {
                Dismiss();
            } else {
                // Other keys, such as the arrows, go on to the list box's own handling.
                event.Skip();
            }
        });
        // CountChanged checks this before it touches the window.
        created_ = true;
        return true;
    }

    wxWindow* GetControl() override { return this; }
    wxString GetStringValue() const override { return owner_.GetStringSelection(); }

    void OnPopup() override
    {
        // The count is refreshed at each opening because CountChanged skips a hidden list. It must
        // precede SetSelection, which needs an index within the count.
        SetItemCount(owner_.GetCount());
        SetSelection(owner_.GetSelection());
        if (owner_.GetSelection() != wxNOT_FOUND)
            ScrollToRow(static_cast<std::size_t>(owner_.GetSelection()));
    }

    wxSize GetAdjustedSize(int minWidth, int, int maxHeight) override
    {
        // With 40 addresses and rows 20 pixels high, 16 rows show and the height is 16 * 20 + 4 =
        // 324, unless maxHeight is less. An empty list still gets the height of one row.
        const int rows = static_cast<int>(std::min<std::size_t>(owner_.GetCount(), RowsShown));
        const int height = std::min(maxHeight, std::max(1, rows) * rowHeight_ + 4);
        // The width is estimated from the longest address plus two characters, each as wide as
        // "0", with room for the scroll bar.
        const int width =
            std::max(minWidth, static_cast<int>(owner_.longest_ + 2) * characterWidth_ +
                                   wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
        return wxSize(width, height);
    }

    /// Up and Down on the closed control step through the addresses, as a choice control's do.
    void OnComboKeyEvent(wxKeyEvent& event) override
    {
        // Without a selection now is -1: Down then picks row 0 and Up does nothing. On an empty
        // list last is -1 too, so neither key picks anything.
        const int last = static_cast<int>(owner_.GetCount()) - 1;
        const int now = owner_.GetSelection();
        switch (event.GetKeyCode()) {
            case WXK_UP:
                if (now > 0)
                    owner_.Pick(now - 1);
                break;
            case WXK_DOWN:
                if (now < last)
                    owner_.Pick(now + 1);
                break;
            default:
                event.Skip();
        }
    }

    /// The list grew or emptied while the drop-down may be open.
    void CountChanged()
    {
        if (created_ && IsShown())
            SetItemCount(owner_.GetCount());
    }

private:
    void PickRow(int row)
    {
        // The drop-down is dismissed before Pick runs the handlers of the choice event.
        Dismiss();
        owner_.Pick(row);
    }

    void OnDrawItem(wxDC& dc, const wxRect& rect, std::size_t row) const override
    {
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(
            IsSelected(row) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
        dc.DrawText(owner_.GetString(static_cast<unsigned int>(row)), rect.x + 3, rect.y + 2);
    }

    wxCoord OnMeasureItem(std::size_t) const override { return rowHeight_; }

    SourceAddressList& owner_;
    int rowHeight_ = 16;
    int characterWidth_ = 8;
    bool created_ = false;
};

SourceAddressList::SourceAddressList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxComboCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, wxCB_READONLY)
{
    // The combo control takes over the popup and destroys it, so rows_ is never deleted here.
    rows_ = new Rows(*this);
    SetPopupControl(rows_);
}

void SourceAddressList::Append(const std::vector<std::string>& addresses)
{
    if (addresses.empty())
        return;
    // The length counts UTF-8 bytes and only grows until Clear, so earlier addresses need no
    // second look.
    for (const std::string& address : addresses)
        longest_ = std::max(longest_, address.size());
    addresses_.insert(addresses_.end(), addresses.begin(), addresses.end());
    rows_->CountChanged();
}

void SourceAddressList::Append(const wxString& address)
{
    Append(std::vector<std::string>{suite::ToUtf8(address)});
}

void SourceAddressList::Clear()
{
    if (IsPopupShown())
        Dismiss();
    addresses_.clear();
    // Asks for the memory of a long list back, since clear alone keeps the capacity.
    addresses_.shrink_to_fit();
    longest_ = 0;
    selection_ = wxNOT_FOUND;
    SetText(wxEmptyString);
    rows_->CountChanged();
}

wxString SourceAddressList::GetString(unsigned int index) const
{
    return index < addresses_.size() ? suite::ToWx(addresses_[index]) : wxString();
}

void SourceAddressList::SetSelection(int index)
{
    // An index outside the list, such as 3 with three addresses, clears the selection and the
    // shown text.
    selection_ =
        index >= 0 && static_cast<std::size_t>(index) < addresses_.size() ? index : wxNOT_FOUND;
    SetText(GetStringSelection());
}

wxString SourceAddressList::GetStringSelection() const
{
    return selection_ == wxNOT_FOUND ? wxString()
                                     : GetString(static_cast<unsigned int>(selection_));
}

void SourceAddressList::Pick(int index)
{
    SetSelection(index);
    // An invalid index has already cleared the selection and sends no event. Picking the current
    // address again does send one.
    if (selection_ == wxNOT_FOUND)
        return;
    wxCommandEvent picked(wxEVT_CHOICE, GetId());
    picked.SetEventObject(this);
    picked.SetInt(selection_);
    picked.SetString(GetStringSelection());
    ProcessWindowEvent(picked);
}

}  // namespace vantel
