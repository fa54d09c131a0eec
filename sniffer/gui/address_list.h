#pragma once
// The tool bar's list of source addresses, in order of first appearance. A flood from tens of
// thousands of sources must cost the window nothing: addresses arrive in batches with the log,
// appending one is storing its text, and the drop-down draws only the rows on screen. (A
// toolkit choice control makes a menu item of every entry, and each append grows slower.)
// Picking an address sends wxEVT_CHOICE with its text, as a choice control does.

#include <wx/combo.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vantel {

class SourceAddressList : public wxComboCtrl {
public:
    SourceAddressList(wxWindow* parent, wxWindowID id, const wxSize& size);

    /// Appends the addresses at the end as one update.
    void Append(const std::vector<std::string>& addresses);
    void Append(const wxString& address);
    /// Empties the list and the text shown.
    void Clear() override;

    unsigned int GetCount() const { return static_cast<unsigned int>(addresses_.size()); }
    wxString GetString(unsigned int index) const;
    /// The address shown in the control, or wxNOT_FOUND.
    int GetSelection() const { return selection_; }
    void SetSelection(int index);
    wxString GetStringSelection() const;

    /// As the user picks the address at `index`: shows it and sends wxEVT_CHOICE.
    void Pick(int index);

private:
    class Rows;

    Rows* rows_ = nullptr;  ///< the drop-down; the control owns it
    std::vector<std::string> addresses_;
    std::size_t longest_ = 0;  ///< characters of the longest address, for the drop-down's width
    int selection_ = wxNOT_FOUND;
};

}  // namespace vantel
