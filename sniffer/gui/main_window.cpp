#include "sniffer/gui/main_window.h"

#include "sniffer/engine/listener_texts.h"
#include "sniffer/engine/log_text_file.h"
#include "sniffer/gui/about_box.h"
#include "sniffer/gui/address_list.h"
#include "sniffer/gui/dialogs/configuration_dialog.h"
#include "sniffer/gui/dialogs/organizer_window.h"
#include "sniffer/gui/dialogs/save_file_choice.h"
#include "sniffer/gui/dialogs/whois_window.h"
#include "sniffer/gui/log_pane.h"
#include "sniffer/gui/log_printout.h"
#include "sniffer/gui/log_view.h"
#include "sniffer/gui/print_range_choice.h"
#include "sniffer/logbuffer/log_search.h"
#include "suite/gui/messages.h"
#include "suite/gui/path_choosers.h"
#include "suite/gui/progress_window.h"
#include "suite/gui/utf8_text.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace vantel {

namespace {

// The window takes the engine's output about 30 times a second: often enough to look live,
// seldom enough that a flood costs the window a few appends a second.
constexpr int DrainIntervalMs = 33;

enum StatusField { ListenerField = 0, EmptyField = 1, HitsField = 2, LogSizeField = 3 };

}  // namespace

MainWindow::MainWindow()
    : wxFrame(nullptr, wxID_ANY, "Vantel", wxDefaultPosition, wxSize(960, 640)),
      engine_(std::make_unique<EngineThread>(outbox_, outbox_)),
      drainTimer_(this),
      // Down from the caret, so the first search (and an address picked from the list) reaches
      // the first occurrence; "Up" stays a choice in the dialog.
      findData_(wxFR_DOWN)
{
    suite::SetMainWindow(*this);
    BuildMenus();
    BuildToolBar();
    pane_ = new LogPane(this);
    log_ = &pane_->Whole();
    BuildStatusBar();
    BindCommands();
    ShowEngineOutput();
    RefreshCommandStates();
    drainTimer_.Start(DrainIntervalMs);
}

MainWindow::~MainWindow()
{
    drainTimer_.Stop();
    outbox_.Close();
    engine_.reset();
}

void MainWindow::BuildMenus()
{
    fileMenu_ = new wxMenu;
    fileMenu_->Append(ConfigureId, "Configure");
    fileMenu_->Append(StartId, "Start");
    fileMenu_->Append(StopId, "Stop");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(SaveToFileId, "Save to File...");
    fileMenu_->Append(OrganizeCapturesId, "Organize Captures...");
    fileMenu_->Append(PrintId, "Print...");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(wxID_EXIT, "Exit");

    searchMenu_ = new wxMenu;
    searchMenu_->Append(FindId, "Find\tCtrl+F");
    searchMenu_->Append(WhoisId, "WhoIs");

    editMenu_ = new wxMenu;
    editMenu_->Append(CutId, "Cut\tCtrl+X");
    editMenu_->Append(CopyId, "Copy\tCtrl+C");
    editMenu_->Append(DeleteId, "Delete\tDel");
    editMenu_->Append(SelectAllId, "Select All\tCtrl+A");
    // Ctrl+Z is undo everywhere else: as the shortcut of Clear All one stray key (in the filter
    // field too, whose own Ctrl+Z does nothing) would empty the whole log for good.
    editMenu_->Append(ClearAllId, "Clear All");

    auto* helpMenu = new wxMenu;
    helpMenu->Append(AboutId, "About");

    auto* bar = new wxMenuBar;
    bar->Append(fileMenu_, "File");
    bar->Append(searchMenu_, "Search");
    bar->Append(editMenu_, "Edit");
    bar->Append(helpMenu, "Help");
    SetMenuBar(bar);

    // The shortcuts of the pop-up menu are shown only; the main menu's accelerators act, and
    // the window's own table adds Ctrl+W, which the main menu does not show.
    popup_ = new wxMenu;
    popup_->Append(CutId, "Cut\tCtrl+X");
    popup_->Append(CopyId, "Copy\tCtrl+C");
    popup_->Append(DeleteId, "Delete\tDel");
    popup_->Append(SelectAllId, "Select All\tCtrl+A");
    popup_->Append(ClearAllId, "Clear All");
    popup_->Append(FindId, "Search\tCtrl+F");
    popup_->AppendSeparator();
    popup_->Append(SaveToFileId, "Save to File...");
    popup_->Append(OrganizeCapturesId, "Organize Captures...");
    popup_->Append(PrintId, "Print...");
    popup_->AppendSeparator();
    popup_->Append(WhoisId, "WhoIs\tCtrl+W");
}

void MainWindow::BuildToolBar()
{
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxTB_FLAT);
    const auto icon = [](const wxArtID& id) {
        return wxArtProvider::GetBitmapBundle(id, wxART_TOOLBAR);
    };
    bar->AddTool(ConfigureId, "Configure", icon(wxART_EXECUTABLE_FILE), "Configure");
    bar->AddSeparator();
    bar->AddTool(StartId, "Start", icon(wxART_GO_FORWARD), "Start");
    bar->AddSeparator();
    bar->AddTool(StopId, "Stop", icon(wxART_CROSS_MARK), "Stop");
    bar->AddSeparator();
    bar->AddTool(ClearAllId, "Clear All", icon(wxART_DELETE), "Clear All");
    bar->AddSeparator();
    bar->AddTool(FindId, "Search", icon(wxART_FIND), "Search");
    bar->AddSeparator();
    addresses_ = new SourceAddressList(bar, AddressesId, wxSize(200, -1));
    bar->AddControl(addresses_);
    bar->AddSeparator();
    // While the field holds text the log shows only the events whose lines contain it. Its hint
    // is its label, so the tool bar still fits the window's first width.
    filter_ = new wxTextCtrl(bar, FilterId, wxEmptyString, wxDefaultPosition, wxSize(180, -1), 0,
                             wxDefaultValidator, "filter");
    filter_->SetHint("Filter");
    filter_->SetToolTip("Show only the events whose lines contain this text");
    bar->AddControl(filter_);
    bar->Realize();
}

void MainWindow::BuildStatusBar()
{
    CreateStatusBar(4);
    const int widths[] = {200, 250, 200, -1};
    GetStatusBar()->SetStatusWidths(4, widths);
}

void MainWindow::BindCommands()
{
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Configure(); }, ConfigureId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Start(); }, StartId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Stop(); }, StopId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SaveToFile(); }, SaveToFileId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OrganizeCaptures(); }, OrganizeCapturesId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Print(); }, PrintId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OpenFindDialog(); }, FindId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { WhoIs(); }, WhoisId);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            pane_->CutSelection();
            ShowLogSize();
            RefreshCommandStates();
        },
        CutId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShownLog().CopySelection(); }, CopyId);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            pane_->DeleteSelection();
            ShowLogSize();
            RefreshCommandStates();
        },
        DeleteId);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            ShownLog().SelectAll();
            RefreshCommandStates();
        },
        SelectAllId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ClearAll(); }, ClearAllId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowAboutBox(this); }, AboutId);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { AddressPicked(); }, AddressesId);
    Bind(wxEVT_MENU_OPEN, &MainWindow::RefreshOnMenuOpening, this);
    // A key may be a menu's shortcut: its item must be enabled or not by the selection the key
    // acts on, which a click or key may have changed since the last batch.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        RefreshCommandStates();
        event.Skip();
    });
    wxAcceleratorEntry whoisKey(wxACCEL_CTRL, 'W', WhoisId);
    SetAcceleratorTable(wxAcceleratorTable(1, &whoisKey));
    log_->Bind(wxEVT_CONTEXT_MENU, &MainWindow::ShowLogPopupMenu, this);
    pane_->Filtered().Bind(wxEVT_CONTEXT_MENU, &MainWindow::ShowLogPopupMenu, this);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            pane_->SetFilter(filter_->GetValue().utf8_string());
            ShowFilterStatus();
            RefreshCommandStates();
        },
        FilterId);
    pane_->OnFilterStatusChanged([this] { ShowFilterStatus(); });
    Bind(wxEVT_FIND, &MainWindow::FindFromDialog, this);
    Bind(wxEVT_FIND_NEXT, &MainWindow::FindFromDialog, this);
    Bind(wxEVT_FIND_CLOSE, [this](wxFindDialogEvent&) {
        if (findDialog_ != nullptr)
            findDialog_->Destroy();
        findDialog_ = nullptr;
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowEngineOutput(); });
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::StopListeningAndClose, this);
}

void MainWindow::StopListeningAndClose(wxCloseEvent& event)
{
    // The listeners close before the window goes.
    drainTimer_.Stop();
    outbox_.Close();
    engine_.reset();
    event.Skip();
}

void MainWindow::Configure()
{
    // A failed OK may already have stored some values; they stay, as the user typed them.
    if (!EditSnifferSettings(this, settings_))
        return;
    // Nothing listens (stopped, or the last start failed): OK starts, as it always did.
    if (listener_.caption == StoppedCaption) {
        Start();
        return;
    }
    // Listening: the settings in use stay until the user agrees to a restart, which keeps the
    // log. Declined, the new settings wait for the next Start.
    if (settings_ == listening_)
        return;
    const suite::MessageAnswer answer =
        suite::Ask({.text = "Restart listening with the new settings? The log is kept.",
                    .title = "Vantel",
                    .icon = suite::MessageIcon::Question,
                    .buttons = suite::MessageButtons::YesNo,
                    .owner = this});
    if (answer != suite::MessageAnswer::Yes)
        return;
    listening_ = settings_;
    engine_->Post([settings = settings_](SnifferEngine& engine) {
        engine.Settings() = settings;
        engine.Restart();
    });
}

void MainWindow::Start()
{
    listening_ = settings_;
    engine_->Post([settings = settings_](SnifferEngine& engine) {
        engine.Settings() = settings;
        engine.Start();
    });
    // Until the engine says how the start went, a second click must not start (and clear) again.
    listener_.startEnabled = false;
    RefreshCommandStates();
}

void MainWindow::Stop()
{
    engine_->Post([](SnifferEngine& engine) { engine.Stop(); });
    listener_.stopEnabled = false;
    RefreshCommandStates();
}

void MainWindow::ClearAll()
{
    engine_->Post([](SnifferEngine& engine) { engine.ClearAll(); });
}

void MainWindow::ShowEngineOutput()
{
    if (!engine_)
        return;
    LogBatch batch = outbox_.Take();
    if (batch.Empty()) {
        RefreshCommandStates();
        return;
    }
    if (batch.logCleared)
        pane_->ClearLog();
    pane_->AppendBatch(batch.text, batch.eventEnds, settings_.maxLogLines);
    if (batch.addressesCleared)
        addresses_->Clear();
    addresses_->Append(batch.newAddresses);
    if (batch.hitsPanel)
        SetStatusText(suite::ToWx(*batch.hitsPanel), HitsField);
    if (batch.state) {
        listener_ = *batch.state;
        SetTitle(suite::ToWx(listener_.caption));
        SetStatusText(suite::ToWx(listener_.listenerPanel), ListenerField);
    }
    ShowLogSize();
    ShowFilterStatus();
    RefreshCommandStates();
    // The boxes never hold up the log: traffic goes on being shown while they are read, and
    // a failure that repeats with every datagram is one box that counts it.
    for (const LogBatch::Message& message : batch.messages) {
        const bool startError = message.kind == LogBatch::Message::Kind::StartError;
        suite::ShowMessageLater(
            {.text = suite::ToWx(message.text),
             .title = "Vantel",
             .icon = suite::MessageIcon::Error,
             .buttons = startError ? suite::MessageButtons::Cancel : suite::MessageButtons::Ok,
             .owner = this});
    }
}

void MainWindow::ShowLogSize()
{
    const double megabytes = static_cast<double>(log_->TextLength()) / (1024.0 * 1024.0);
    SetStatusText(wxString::Format("Log: %zu lines, %.1f MB", log_->LogLineCount(), megabytes),
                  LogSizeField);
}

LogView& MainWindow::ShownLog()
{
    return pane_->Shown();
}

void MainWindow::ShowFilterStatus()
{
    SetStatusText(suite::ToWx(pane_->FilterStatus()), EmptyField);
}

void MainWindow::RefreshCommandStates()
{
    if (pane_ == nullptr)
        return;
    const bool severalLines = log_->LogLineCount() >= 2;
    const bool selection = ShownLog().HasSelection();
    // The filtered view is a reading of the log: Cut and Delete, which edit the log, wait until
    // the filter is cleared.
    const bool editable = selection && !pane_->Filtering();
    const std::pair<int, bool> states[] = {
        {StartId, listener_.startEnabled},
        {StopId, listener_.stopEnabled},
        {SaveToFileId, severalLines},
        {PrintId, severalLines},
        {OrganizeCapturesId, settings_.saveCaptures},
        {FindId, severalLines},
        {CutId, editable},
        {CopyId, selection},
        {DeleteId, editable},
        {SelectAllId, severalLines},
        {ClearAllId, severalLines},
    };
    wxMenuBar* bar = GetMenuBar();
    wxToolBar* tools = GetToolBar();
    const auto enable = [](wxMenuItem* item, bool enabled) {
        if (item != nullptr && item->IsEnabled() != enabled)
            item->Enable(enabled);
    };
    for (const auto& [id, enabled] : states) {
        enable(bar->FindItem(id), enabled);
        enable(popup_->FindItem(id), enabled);
        if (tools->FindById(id) != nullptr)
            tools->EnableTool(id, enabled);
    }
    // WhoIs looks up what is typed in its window; from the pop-up menu, the selected text.
    enable(popup_->FindItem(WhoisId), selection);
}

void MainWindow::RefreshOnMenuOpening(wxMenuEvent& event)
{
    RefreshCommandStates();
    event.Skip();
}

void MainWindow::ShowLogPopupMenu(wxContextMenuEvent&)
{
    RefreshCommandStates();
    PopupMenu(popup_);
}

void MainWindow::SaveToFile()
{
    const std::optional<wxString> chosen =
        ChooseFileToSave(this, {.title = "Save to File",
                                .name = suite::ToWx(SavedLogName(settings_)),
                                .filter = "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*",
                                .extension = "txt",
                                .extensionWithEveryFilter = false});
    if (!chosen)
        return;
    const wxFileName name(*chosen);
    const std::string path = name.GetFullPath().utf8_string();
    // The worker writes the text as it stands now, while the log goes on growing.
    const LogSnapshot text = log_->Snapshot();
    const std::vector<std::string_view> pieces = text.Views();

    suite::ProgressWindowOptions options;
    options.title = "Save to File";
    options.initialText = "Saving " + name.GetFullName();
    options.cancelLabel = "Cancel";
    options.cancellingText = "Cancelling...";
    options.timeLeftLabel = "Time left";
    const suite::TaskResult<> result = suite::RunWithProgress(
        this, options, [&](suite::CancelToken& cancel, suite::ProgressSink& progress) {
            SaveLogText(path, pieces, cancel, progress);
        });
    if (result.outcome == suite::TaskOutcome::Failed)
        suite::ShowMessage({.text = suite::ToWx(result.error),
                            .title = "Vantel",
                            .icon = suite::MessageIcon::Error,
                            .owner = this});
}

void MainWindow::Print()
{
    // The printer's own dialog asks and prints in one go: on GTK a dialog shown on its own
    // comes back cancelled, so nothing would be printed after it.
    // "All" is the whole log, whatever the display filter hides; "Selection" what the user
    // selected in the log as shown.
    const LogSnapshot whole = log_->Snapshot();
    LogView& shown = ShownLog();
    const bool hasSelection = shown.HasSelection();
    PrintRangeChoice range(hasSelection);
    LogPrintout printout(
        whole,
        hasSelection ? shown.Snapshot().Range(shown.SelectionStart(), shown.SelectionEnd()) : whole,
        [&range] { return range.SelectionChosen(); });
    wxPrintDialogData data(printData_);
    data.EnableSelection(true);
    data.EnablePageNumbers(false);
    data.SetAllPages(true);
    wxPrinter printer(&data);
    const bool printed = printer.Print(this, &printout, true);
    if (printed)
        printData_ = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        suite::ShowMessage({.text = "The log could not be printed.",
                            .title = "Vantel",
                            .icon = suite::MessageIcon::Error,
                            .owner = this});
}

void MainWindow::OpenFindDialog()
{
    // A new dialog each time, so a text put into the search data (an address picked from the
    // list) shows in its field.
    if (findDialog_ != nullptr)
        findDialog_->Destroy();
    findDialog_ = new wxFindReplaceDialog(this, &findData_, "Find");
    findDialog_->Show();
}

void MainWindow::FindFromDialog(wxFindDialogEvent& event)
{
    // One search at a time: a click while one runs is not queued behind it.
    if (finding_)
        return;
    const int flags = event.GetFlags();
    StartFind(event.GetFindString(),
              LogSearch{event.GetFindString().utf8_string(), (flags & wxFR_DOWN) != 0,
                        (flags & wxFR_MATCHCASE) != 0, (flags & wxFR_WHOLEWORD) != 0});
}

// A search's snapshot goes back to the window with what was found in it: the positions hold
// only for the text as it stood then.
struct MainWindow::SearchRun {
    LogSnapshot searched;
    std::optional<LogMatch> match;
};

void MainWindow::StartFind(const wxString& text, const LogSearch& search)
{
    // The search reads a snapshot on a worker: a log of millions of lines may take a while,
    // and traffic goes on being shown meanwhile.
    // Find searches the log as shown, the filtered view included.
    LogView& shown = ShownLog();
    const std::size_t from = search.down ? shown.SelectionEnd() : shown.SelectionStart();
    const std::uint64_t shownText = pane_->ShownTextGeneration();
    auto work = [searched = shown.Snapshot(), search, from](suite::CancelToken& cancel,
                                                            suite::ProgressSink&) mutable {
        std::optional<LogMatch> match = FindInLogWrapping(searched, search, from, cancel);
        return SearchRun{std::move(searched), std::move(match)};
    };
    suite::WorkerTask<SearchRun>::Handlers handlers;
    // The end is handled after the task's own handler returns: the message box it may open
    // runs an event loop, and the task must be free to be replaced by the next search.
    handlers.finished = [this, text, search, shownText](suite::TaskResult<SearchRun> ended) {
        CallAfter([this, text, search, shownText, run = std::move(ended.value)] {
            finding_ = false;
            if (!run)
                return;
            if (shownText != pane_->ShownTextGeneration()) {
                // The filter changed what is shown while the search ran: search that instead.
                StartFind(text, search);
                return;
            }
            FindEnded(text, search, run->searched, run->match);
        });
    };
    finding_ = true;
    find_ =
        std::make_unique<suite::WorkerTask<SearchRun>>(*this, std::move(work), std::move(handlers));
}

void MainWindow::FindEnded(const wxString& text, const LogSearch& search,
                           const LogSnapshot& searched, const std::optional<LogMatch>& match)
{
    if (match) {
        if (ShownLog().SelectFound(searched, match->begin, match->end)) {
            lastFoundText_ = text;
            if (match->wrapped)
                SetStatusText(search.down ? "Passed the end of the log, continued from the top"
                                          : "Passed the top of the log, continued from the end",
                              EmptyField);
            else
                ShowFilterStatus();
        } else {
            // The text was cut or trimmed while the search ran: search the log as it is now.
            CallAfter([this, text, search] { StartFind(text, search); });
        }
        return;
    }
    // After a match, running out is "no further"; a text never found is "not found".
    const bool continuing = !lastFoundText_.empty() && lastFoundText_ == text;
    lastFoundText_.clear();
    suite::ShowMessage({.text = continuing ? "No further occurences \"" + text + "\" Found"
                                           : "\"" + text + "\" Not Found",
                        .title = "Vantel",
                        .icon = suite::MessageIcon::Information,
                        .owner = this});
}

void MainWindow::AddressPicked()
{
    findData_.SetFindString(addresses_->GetStringSelection());
    OpenFindDialog();
}

void MainWindow::WhoIs()
{
    if (!whois_)
        whois_ = new WhoisWindow(this);
    whois_->OpenFor(suite::ToWx(ShownLog().SelectedLogText()));
}

void MainWindow::OrganizeCaptures()
{
    if (!organizer_)
        organizer_ = new OrganizerWindow(this, &settings_);
    organizer_->Show();
    organizer_->Raise();
}

}  // namespace vantel
