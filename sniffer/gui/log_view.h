#pragma once
// The log of the main window: a read-only text view that stays fast at a million lines
// (wxStyledTextCtrl), appended in whole batches, that Cut and Delete may still edit.

#include <wx/stc/stc.h>

#include <cstddef>
#include <string>

class LogView : public wxStyledTextCtrl {
public:
    explicit LogView(wxWindow* parent);

    /// Appends whole lines (each ended by '\n') as one update, keeps the view at the end when it
    /// was there, and drops the oldest lines beyond `maxLines` (0 keeps every line).
    void AppendBatch(const std::string& text, std::size_t maxLines);
    void ClearLog();

    /// Lines of the log as the user counts them: a last line ended by '\n' has no empty one after it.
    std::size_t LogLineCount() const;
    bool HasSelection() const;
    /// The whole log as UTF-8.
    std::string LogText() const;
    std::string SelectedLogText() const;

    void CutSelection();
    void DeleteSelection();

    /// Searches for `text` from the selection on (down) or before it (up) and selects the match.
    bool FindAndSelect(const wxString& text, bool down, bool matchCase, bool wholeWord);

private:
    std::size_t reserved_ = 0;  ///< bytes the text buffer was last asked to hold
};
