#pragma once
// Vantel's main window: the tool bar with the address list, the log, the status bar, the menus
// and every command on the log. The engine runs on its own thread; the window takes what it
// produced in batches on a timer, so a flood of events never holds the window up.

#include "sniffer/engine/engine_thread.h"
#include "sniffer/engine/log_outbox.h"
#include "sniffer/engine/sniffer_settings.h"
#include "sniffer/logbuffer/log_search.h"
#include "suite/gui/worker_task.h"

#include <wx/cmndata.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <optional>

class wxTextCtrl;
class wxFindDialogEvent;
class wxMenu;

namespace vantel {

class LogPane;
class LogView;
class SourceAddressList;
class OrganizerWindow;
class WhoisWindow;

class MainWindow : public wxFrame {
public:
    enum CommandId {
        ConfigureId = wxID_HIGHEST + 1,
        StartId,
        StopId,
        SaveToFileId,
        OrganizeCapturesId,
        PrintId,
        FindId,
        WhoisId,
        CutId,
        CopyId,
        DeleteId,
        SelectAllId,
        ClearAllId,
        AboutId,
        AddressesId,
        FilterId,
    };

    MainWindow();
    ~MainWindow() override;

    /// The whole log, whether or not a display filter hides some of it.
    LogView& Log() { return *log_; }
    /// The log as the user sees it: the filtered view while the display filter holds text.
    LogView& ShownLog();
    LogPane& LogArea() { return *pane_; }
    wxTextCtrl& FilterField() { return *filter_; }
    SourceAddressList& AddressList() { return *addresses_; }
    wxMenu& PopupMenuOfLog() { return *popup_; }
    /// The settings the next Start applies; the configuration dialog edits them.
    SnifferSettings& Settings() { return settings_; }
    /// Takes what the engine produced since the last batch and shows it (the timer does this
    /// about 30 times a second).
    void ShowEngineOutput();
    /// Enables the items of the menus, the pop-up menu and the tool bar as the window stands
    /// now: listening or not, a selection or not, a log or not, a filter or not. Runs whenever
    /// one of these may have changed (every batch, every key, every command), so a shortcut
    /// works as soon as its item would show enabled, and a tool shows what its item shows.
    void RefreshCommandStates();
    wxFindReplaceDialog* FindDialog() const { return findDialog_; }
    /// The text the find dialog searches for.
    const wxFindReplaceData& FindData() const { return findData_; }
    /// True while a search of the log runs on its worker.
    bool IsFinding() const { return finding_; }

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BindCommands();

    void Configure();
    void Start();
    void Stop();
    void ClearAll();
    void SaveToFile();
    void OrganizeCaptures();
    void Print();
    void OpenFindDialog();
    void WhoIs();
    void AddressPicked();
    void ShowLogSize();
    void ShowFilterStatus();

    void RefreshOnMenuOpening(wxMenuEvent& event);
    void ShowLogPopupMenu(wxContextMenuEvent& event);
    void FindFromDialog(wxFindDialogEvent& event);
    struct SearchRun;
    void StartFind(const wxString& text, const LogSearch& search);
    void FindEnded(const wxString& text, const LogSearch& search, const LogSnapshot& searched,
                   const std::optional<LogMatch>& match);
    void StopListeningAndClose(wxCloseEvent& event);

    SnifferSettings settings_;
    /// The listener state the engine reported last.
    ListenerState listener_;
    /// The settings the engine was last started with: a changed setting differs from these.
    SnifferSettings listening_;
    LogOutbox outbox_;
    std::unique_ptr<EngineThread> engine_;
    wxTimer drainTimer_;

    LogPane* pane_ = nullptr;
    LogView* log_ = nullptr;
    wxTextCtrl* filter_ = nullptr;
    SourceAddressList* addresses_ = nullptr;
    wxMenu* fileMenu_ = nullptr;
    wxMenu* searchMenu_ = nullptr;
    wxMenu* editMenu_ = nullptr;
    wxMenu* popup_ = nullptr;

    wxPrintData printData_;  ///< the printer and its settings chosen last, offered next

    wxFindReplaceData findData_;
    wxFindReplaceDialog* findDialog_ = nullptr;
    wxString lastFoundText_;  ///< the text of the last search that found something
    std::unique_ptr<suite::WorkerTask<SearchRun>> find_;
    bool finding_ = false;  ///< from the start of a search until its end was handled

    // Created on first use and reused; the weak references notice a window the user closed.
    wxWeakRef<WhoisWindow> whois_;
    wxWeakRef<OrganizerWindow> organizer_;
};

}  // namespace vantel
