#include "mapper/gui/main_window.h"

#include "mapper/gui/mode_pictures.h"
#include "mapper/gui/tool_pictures.h"
#include "suite/gui/messages.h"
#include "suite/gui/progress_window.h"
#include "suite/gui/utf8_text.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <vector>

namespace vistrel {

using suite::ToWx;

namespace {

// A stock picture of the theme, or a plain square when the theme has none (a bare test display).
wxBitmap ToolImage(const wxArtID& id)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(16, 16));
    if (!bitmap.IsOk())
        bitmap = ModeToolImage(EditMode::Normal);
    return bitmap;
}

struct ModeLabels {
    const char* menu;
    const char* tooltip;
};

ModeLabels LabelsOf(EditMode mode)
{
    switch (mode) {
        case EditMode::Normal:
            return {"Normal", "normal"};
        case EditMode::AlignTop:
            return {"Alinear superior", "alinear sup."};
        case EditMode::AlignBottom:
            return {"Alinear inferior", "alinear inf."};
        case EditMode::AlignLeft:
            return {"Alinear izquierda", "alinear izq."};
        case EditMode::AlignRight:
            return {"Alinear derecha", "alinear der."};
        case EditMode::EqualHeight:
            return {"Igualar altura", "igualar altura"};
        case EditMode::EqualWidth:
            return {"Igualar ancho", "igualar ancho"};
        case EditMode::EqualSize:
            return {"Igualar tamaño", "igualar tamaño"};
    }
    return {"", ""};
}

}  // namespace

MainWindow::MainWindow(const std::optional<std::filesystem::path>& projectFile)
    : wxFrame(nullptr, wxID_ANY, "Vistrel", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX))
{
    // Boxes raised while the window is being made (a start-up project that fails) wait for it.
    suite::SetMainWindow(*this);
    BuildMenuBar();
    BuildToolBar();
    // The notice, then the zoom, the pointer and the selected region.
    CreateStatusBar(4);
    const int statusWidths[] = {-1, 60, 90, 220};
    SetStatusWidths(4, statusWidths);
    view_ = new PageView(this, *this, project_, history_);
    BuildAccelerators();
    BindCommands();
    BindViewCommands();
    settings_ = LoadEditorSettings();
    ApplyGridSettings(false);
    RefreshProject({});
    if (projectFile)
        OpenProject(*projectFile);
}

void MainWindow::BuildMenuBar()
{
    fileMenu_ = new wxMenu;
    fileMenu_->Append(NewProjectId, "Nuevo proyecto");
    fileMenu_->Append(OpenProjectId, "Abrir proyecto");
    fileMenu_->Append(SaveProjectId, "Guardar proyecto");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(ModifyProjectId, "Modificar proyecto");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(TransferId, "Transferir a dispositivo");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(ExitId, "&Salir");

    editMenu_ = new wxMenu;
    editMenu_->Append(wxID_UNDO, "Deshacer\tCtrl+Z");
    editMenu_->Append(wxID_REDO, "Rehacer\tCtrl+Y");
    editMenu_->AppendSeparator();
    for (const auto& entry : ModeCommands)
        editMenu_->AppendRadioItem(entry.id, suite::ToWx(LabelsOf(entry.mode).menu));
    editMenu_->AppendSeparator();
    editMenu_->Append(CutRegionsId, "Cortar\tCtrl+X");
    editMenu_->Append(CopyRegionsId, "Copiar\tCtrl+C");
    editMenu_->Append(PasteRegionsId, "Pegar\tCtrl+V");
    editMenu_->Append(DuplicateRegionsId, "Duplicar\tCtrl+D");
    editMenu_->Append(SelectAllRegionsId, "Seleccionar todo\tCtrl+A");

    pageMenu_ = new wxMenu;
    pageMenu_->Append(AddPageId, "Agregar");
    pageMenu_->Append(DeletePageId, "Eliminar");
    pageMenu_->Append(EditPageId, "Editar");
    pageMenu_->AppendSeparator();

    auto* helpMenu = new wxMenu;
    helpMenu->Append(HelpId, "Ver la ayuda");
    helpMenu->AppendSeparator();
    helpMenu->Append(AboutId, "&Acerca del Vistrel");

    auto* bar = new wxMenuBar;
    bar->Append(fileMenu_, "&Archivo");
    bar->Append(editMenu_, "Editar");
    bar->Append(pageMenu_, ToWx("Página"));
    bar->Append(helpMenu, "Ay&uda");
    bar->Append(BuildViewMenu(), "&Ver");
    SetMenuBar(bar);
}

void MainWindow::BuildToolBar()
{
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, ToolBarId);
    bar->SetToolBitmapSize(wxSize(16, 16));
    // Every button carries its own faded picture for when it is disabled: the toolkit's own
    // greying is too faint to tell the two states apart.
    const auto addTool = [bar](int id, const wxBitmap& image, const wxString& tooltip) {
        bar->AddTool(id, "", image, DisabledToolImage(image), wxITEM_NORMAL, tooltip);
    };
    bar->AddSeparator();
    addTool(NewProjectId, ToolImage(wxART_NEW), "nuevo proyecto");
    addTool(OpenProjectId, ToolImage(wxART_FILE_OPEN), "abrir proyecto");
    addTool(SaveProjectId, ToolImage(wxART_FILE_SAVE), "guardar proyecto");
    addTool(TransferId, TransferToolImage(), "transferir a dispositivo");
    bar->AddSeparator();
    addTool(AddPageId, ToolImage(wxART_PLUS), suite::ToWx("agregar página"));
    bar->AddSeparator();
    for (const auto& entry : ModeCommands) {
        const wxBitmap image = ModeToolImage(entry.mode);
        bar->AddRadioTool(entry.id, "", image, DisabledToolImage(image),
                          ToWx(LabelsOf(entry.mode).tooltip));
    }
    bar->Realize();
}

void MainWindow::BuildAccelerators()
{
    // The region keys are not here: the page view takes them while it has the focus. Arrows in
    // this table would be translated even while a menu is open, moving the region behind it
    // instead of the highlight in the menu.
    const std::vector<wxAcceleratorEntry> entries = {
        {wxACCEL_ALT, '?', AboutId},
        {wxACCEL_ALT | wxACCEL_SHIFT, '/', AboutId},
        {wxACCEL_ALT, '/', AboutId},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', wxID_REDO},
        // Ctrl and the plus and minus keys wherever a keyboard has them.
        {wxACCEL_CTRL, '=', ZoomInId},
        {wxACCEL_CTRL | wxACCEL_SHIFT, '=', ZoomInId},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, ZoomInId},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ZoomOutId},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void MainWindow::BindCommands()
{
    Bind(wxEVT_MENU, &MainWindow::OnNewProject, this, NewProjectId);
    Bind(wxEVT_MENU, &MainWindow::OnOpenProject, this, OpenProjectId);
    Bind(wxEVT_MENU, &MainWindow::OnSaveProject, this, SaveProjectId);
    Bind(wxEVT_MENU, &MainWindow::OnModifyProject, this, ModifyProjectId);
    Bind(wxEVT_MENU, &MainWindow::OnTransfer, this, TransferId);
    Bind(wxEVT_MENU, &MainWindow::OnExit, this, ExitId);
    for (const auto& entry : ModeCommands)
        Bind(wxEVT_MENU, &MainWindow::OnMode, this, entry.id);
    Bind(wxEVT_MENU, &MainWindow::OnUndo, this, wxID_UNDO);
    Bind(wxEVT_MENU, &MainWindow::OnRedo, this, wxID_REDO);
    Bind(wxEVT_MENU, &MainWindow::OnRegionCommand, this, CutRegionsId, SelectAllRegionsId);
    Bind(wxEVT_MENU, &MainWindow::OnAddPage, this, AddPageId);
    Bind(wxEVT_MENU, &MainWindow::OnDeletePage, this, DeletePageId);
    Bind(wxEVT_MENU, &MainWindow::OnEditPage, this, EditPageId);
    Bind(wxEVT_MENU, &MainWindow::OnPageItem, this, FirstPageItemId, LastPageItemId);
    Bind(wxEVT_MENU, &MainWindow::OnHelp, this, HelpId);
    Bind(wxEVT_MENU, &MainWindow::OnAbout, this, AboutId);
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    // The end of the desktop session reaches the application, not its windows. The binding
    // goes with the window (the application forgets handlers of a window that is gone).
    if (wxTheApp)
        wxTheApp->Bind(wxEVT_QUERY_END_SESSION, &MainWindow::OnQueryEndSession, this);
}

void MainWindow::RefreshProject(const std::string& pageName)
{
    std::string target = pageName;
    if (target.empty())
        target = project_.InitialPage();
    if (target.empty() && project_.PageCount() > 0)
        target = project_.PageAt(0).Name();
    // An initial page that names no page shows none; the page menu still lists them all.
    ShowPage(project_.PageCount() > 0 ? project_.IndexOfPage(target) : std::nullopt);
}

void MainWindow::ShowPage(std::optional<std::size_t> index)
{
    RebuildPageMenu();
    double scale = 1.0;
    if (index && *index < project_.PageCount()) {
        const PagePicture& picture = project_.PageAt(*index).Picture();
        const int displayIndex = wxDisplay::GetFromWindow(this);
        const wxRect workArea =
            wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex))
                .GetClientArea();
        // Caption, menu bar, tool bar and borders: what the window adds around the page view. GTK
        // settles the bars' heights only once the window is on screen, a few pixels more than
        // it tells before, so some room is kept in hand.
        constexpr int SettlingRoom = 8;
        const wxSize chrome = GetSize() - GetClientSize() + wxSize(SettlingRoom, SettlingRoom);
        scale = FitScale(picture.Width(), picture.Height(), workArea.GetWidth() - chrome.GetWidth(),
                         workArea.GetHeight() - chrome.GetHeight());
        if (scale < 1.0)
            Move(workArea.GetTopLeft());
    }
    if (index && *index < project_.PageCount()) {
        const Page& page = project_.PageAt(*index);
        const long long pixels =
            static_cast<long long>(page.Picture().Width()) * page.Picture().Height();
        if (pixels > PreparedOnWorkerPixels) {
            suite::ProgressWindowOptions options;
            options.title = "Vistrel";
            options.initialText =
                wxString::FromUTF8("Preparando la página ") + ToWx(page.Name()) + " ...";
            options.cancellable = false;
            options.showTimeLeft = false;
            suite::TaskResult<PreparedPage> result = suite::RunWithProgress(
                this, options, [&](suite::CancelToken&, suite::ProgressSink&) {
                    return PreparePage(page, scale);
                });
            if (result.outcome == suite::TaskOutcome::Done)
                view_->SetPreparedPage(index, std::move(*result.value));
            else  // out of memory, say: the page stays unshown rather than stopping the program
                view_->SetPage(std::nullopt, 1.0);
        } else {
            view_->SetPage(index, scale);
        }
    } else {
        view_->SetPage(std::nullopt, 1.0);
    }
    CheckShownPageItem();
    FitToView();
    UpdateEnabledStates();
    Refresh();
}

void MainWindow::RebuildPageMenu()
{
    for (std::size_t i = 0; i < pageItems_; ++i)
        pageMenu_->Destroy(FirstPageItemId + static_cast<int>(i));
    const std::size_t count =
        std::min<std::size_t>(project_.PageCount(), LastPageItemId - FirstPageItemId + 1);
    for (std::size_t i = 0; i < count; ++i)
        pageMenu_->AppendCheckItem(FirstPageItemId + static_cast<int>(i),
                                   ToWx(project_.PageAt(i).Name()));
    pageItems_ = count;
}

void MainWindow::CheckShownPageItem()
{
    const auto shown = view_->PageIndex();
    const std::string* shownName = shown ? &project_.PageAt(*shown).Name() : nullptr;
    // Every page of the shown page's name is marked: the look-up is by name.
    for (std::size_t i = 0; i < pageItems_; ++i)
        pageMenu_->Check(FirstPageItemId + static_cast<int>(i),
                         shownName && project_.PageAt(i).Name() == *shownName);
}

void MainWindow::UpdateEnabledStates()
{
    const bool empty = project_.IsEmpty();
    const bool hasPages = project_.PageCount() > 0;
    wxMenuBar* bar = GetMenuBar();
    wxToolBar* tools = GetToolBar();

    bar->Enable(SaveProjectId, !empty);
    bar->Enable(ModifyProjectId, !empty);
    bar->Enable(TransferId, hasPages);
    // The "Editar" menu also holds undo and redo, which must stay reachable after the last page
    // was deleted; its mode items follow the pages.
    bar->EnableTop(bar->FindMenu("Editar"), hasPages || history_.CanUndo() || history_.CanRedo());
    for (const auto& entry : ModeCommands) {
        bar->Enable(entry.id, hasPages);
        tools->EnableTool(entry.id, hasPages);
    }
    for (int id = CutRegionsId; id <= SelectAllRegionsId; ++id)
        bar->Enable(id, hasPages);
    bar->Enable(wxID_UNDO, history_.CanUndo());
    bar->Enable(wxID_REDO, history_.CanRedo());
    bar->EnableTop(bar->FindMenu(suite::ToWx("Página")), !empty);
    bar->Enable(DeletePageId, hasPages);
    bar->Enable(EditPageId, hasPages);

    tools->EnableTool(SaveProjectId, !empty);
    tools->EnableTool(TransferId, hasPages);
    tools->EnableTool(AddPageId, !empty);
    UpdateViewItems();
}

void MainWindow::FitToView()
{
    const wxSize size = view_->GetSize();
    SetMinClientSize(wxDefaultSize);
    SetMaxClientSize(wxDefaultSize);
    SetClientSize(size);
    // The window is exactly as large as the page view: the user cannot resize it.
    SetMinClientSize(size);
    SetMaxClientSize(size);
    view_->SetPosition(wxPoint(0, 0));
}

void MainWindow::PageViewEdited()
{
    UpdateEnabledStates();
}

int MainWindow::ModeCommandId(EditMode mode)
{
    for (const auto& entry : ModeCommands)
        if (entry.mode == mode)
            return entry.id;
    return ModeNormalId;
}

std::optional<EditMode> MainWindow::ModeOfCommand(int id)
{
    for (const auto& entry : ModeCommands)
        if (entry.id == id)
            return entry.mode;
    return std::nullopt;
}

void MainWindow::PageViewModeShown(EditMode mode)
{
    if (wxMenuBar* bar = GetMenuBar())
        bar->Check(ModeCommandId(mode), true);
    if (wxToolBar* tools = GetToolBar())
        tools->ToggleTool(ModeCommandId(mode), true);
}

void MainWindow::PageViewTitle(const wxString& title)
{
    SetTitle(title);
}

void MainWindow::PageViewNotice(const wxString& text)
{
    SetStatusText(text);
}

}  // namespace vistrel
