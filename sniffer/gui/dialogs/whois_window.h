#pragma once
// The WhoIs window: a target, a service picked from the presets or typed, and the server's
// answer with clickable links. The look-up runs on a worker; the window never waits for it,
// and a new look-up, Exit or closing the window ends a running one.

#include "sniffer/whois/answer_text.h"
#include "sniffer/whois/whois_client.h"
#include "suite/gui/worker_task.h"

#include <wx/frame.h>

#include <functional>
#include <memory>
#include <vector>

class wxButton;
class wxComboBox;
class wxTextCtrl;
class wxTextUrlEvent;

namespace vantel {

class WhoisWindow : public wxFrame {
public:
    /// The commands of the answer's pop-up menu.
    enum CommandId { CopyId = wxID_HIGHEST + 800, CopyAllId };

    explicit WhoisWindow(wxWindow* parent, WhoisOptions options = {});
    ~WhoisWindow() override;

    /// Ends any running look-up, sets the target, clears the answer and shows the window.
    void OpenFor(const wxString& target);

    /// True while a look-up runs.
    bool IsLookingUp() const;

    /// Who opens a clicked link (the default browser unless replaced).
    void SetLinkOpener(std::function<void(const wxString& address)> opener)
    {
        openLink_ = std::move(opener);
    }

private:
    /// The controls on one panel, laid out in the window (with its status bar).
    void BuildControls();
    void LayOutControls();
    void BindEvents();

    void Lookup();
    void EndLookup();
    void ShowAnswer(const std::string& answer);
    void ClearAnswer();
    /// A click on a link (not the end of a selecting drag) opens it as a wxTextUrlEvent.
    void ClickOnAnswer(wxMouseEvent& event);
    void OpenClickedLink(wxTextUrlEvent& event);
    void ShowAnswerMenu(wxContextMenuEvent& event);

    WhoisOptions options_;
    wxTextCtrl* target_ = nullptr;
    wxComboBox* service_ = nullptr;
    wxTextCtrl* result_ = nullptr;
    wxButton* lookupButton_ = nullptr;
    wxButton* exitButton_ = nullptr;
    std::unique_ptr<suite::WorkerTask<std::string>> lookup_;
    std::function<void(const wxString&)> openLink_;
    std::vector<AnswerLink> links_;  ///< of the answer shown, in its characters
};

}  // namespace vantel
