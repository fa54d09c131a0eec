#pragma once
// The "Buscar" box: the text to find and how to match it. It stays open beside the lists
// while the user goes from one match to the next ("Buscar siguiente", Enter, or F3 in the
// main window, Shift+F3 backwards); the frame does the finding.

#include "composer/model/program_find.h"

#include <wx/dialog.h>
#include <functional>

class wxCheckBox;
class wxTextCtrl;

namespace tramelo {

class FindDialog : public wxDialog {
public:
    /// Above the toolkit's range and apart from the main window's and the lists' ids.
    enum { FindNextId = wxID_HIGHEST + 200, FindPreviousId };
    static constexpr const char* TextFieldName = "find_text";

    /// `findNext` runs when the user asks for the next match (forward true) or, with Shift+F3,
    /// the previous one.
    FindDialog(wxWindow* parent, std::function<void(bool forward)> findNext);

    /// The text to find as the cells hold it (Windows-1252).
    std::string Text() const;
    FindOptions Options() const;
    /// Puts the box in front with its text selected, ready for a new text.
    void Present();

    wxTextCtrl* TextField() const { return text_; }

private:
    std::function<void(bool forward)> findNext_;
    wxTextCtrl* text_ = nullptr;
    wxCheckBox* matchCase_ = nullptr;
    wxCheckBox* wholeWord_ = nullptr;
};

}  // namespace tramelo
