#pragma once
// The one way Vantel's windows ask where to save: the save dialog, the extension added to a name
// typed without one, and a question before a file of the name as it will be written is
// replaced. The dialog's own question would only cover the name as typed.

#include <wx/string.h>

#include <optional>

class wxWindow;

namespace vantel {

struct SaveFileQuestion {
    wxString title{};
    wxString document{};  ///< the file or folder the dialog opens in; empty for none
    wxString name{};      ///< the name offered
    wxString filter{};
    wxString extension{};  ///< added to a name typed without one
    /// False: only while the dialog's first filter is chosen ("All Files" takes names as typed).
    bool extensionWithEveryFilter = true;
};

/// The path to save to, or nothing when the user cancelled. Answering No to the question shows
/// the dialog again; Cancel ends the choice.
std::optional<wxString> ChooseFileToSave(wxWindow* owner, const SaveFileQuestion& question);

}  // namespace vantel
