#pragma once
// Vistrel's main window: the project it owns, the menus "&Archivo", "Editar", "Página" and
// "Ay&uda", the tool bar, the keys, and the page view. Every change of the project goes through
// the undo history; after every project or page command the menus, the shown page and the
// enabled states are rebuilt from the project (Refresh).

#include "mapper/editing/edit_history.h"
#include "mapper/gui/editor_settings.h"
#include "mapper/gui/page_view.h"
#include "mapper/project/project.h"

#include <wx/frame.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

class wxMenu;

namespace vistrel {

class MainWindow : public wxFrame, private PageViewHost {
public:
    /// Command identifiers of the menus, the tool bar and the keys (undo and redo are the
    /// toolkit's own). Like every id of our own, they lie above the toolkit's range.
    enum CommandId : int {
        NewProjectId = wxID_HIGHEST + 1,
        OpenProjectId,
        SaveProjectId,
        ModifyProjectId,
        TransferId,
        ExitId,

        ModeNormalId,
        ModeAlignTopId,
        ModeAlignBottomId,
        ModeAlignLeftId,
        ModeAlignRightId,
        ModeEqualHeightId,
        ModeEqualWidthId,
        ModeEqualSizeId,

        // After the modes in "Editar": the selected regions through the clipboard.
        CutRegionsId,
        CopyRegionsId,
        PasteRegionsId,
        DuplicateRegionsId,
        SelectAllRegionsId,

        AddPageId,
        DeletePageId,
        EditPageId,

        HelpId,
        AboutId,

        ZoomInId,
        ZoomOutId,
        ZoomFitId,
        ZoomActualId,
        GridId,

        ToolBarId,

        /// The grid sizes of "Tamaño de la cuadrícula", in the order of GridSizes.
        FirstGridSizeId,

        /// Page i of the "Página" menu has this id plus i.
        FirstPageItemId = wxID_HIGHEST + 1000,
        LastPageItemId = FirstPageItemId + 19999,
    };

    /// `projectFile` is opened at start-up when given.
    explicit MainWindow(const std::optional<std::filesystem::path>& projectFile = std::nullopt);

    Project& EditedProject() { return project_; }
    EditHistory& History() { return history_; }
    PageView& View() { return *view_; }
    /// The page shown, as an index into the project's pages.
    std::optional<std::size_t> ShownPage() const { return view_->PageIndex(); }

    /// Reads a project file into the window (the history is forgotten); an unreadable file is
    /// reported in an "ERROR" box and leaves the project cleared, without a file.
    void OpenProject(const std::filesystem::path& file);

    /// Rebuilds everything that depends on the project and shows the page of that name (empty:
    /// the initial page, else the first page).
    void RefreshProject(const std::string& pageName);

private:
    struct ModeCommand {
        EditMode mode;
        int id;
    };
    /// The modes in the order of the "Editar" menu, with their commands.
    static constexpr ModeCommand ModeCommands[] = {
        {EditMode::Normal, ModeNormalId},           {EditMode::AlignTop, ModeAlignTopId},
        {EditMode::AlignBottom, ModeAlignBottomId}, {EditMode::AlignLeft, ModeAlignLeftId},
        {EditMode::AlignRight, ModeAlignRightId},   {EditMode::EqualHeight, ModeEqualHeightId},
        {EditMode::EqualWidth, ModeEqualWidthId},   {EditMode::EqualSize, ModeEqualSizeId},
    };
    static int ModeCommandId(EditMode mode);
    static std::optional<EditMode> ModeOfCommand(int id);

    void BuildMenuBar();
    // The "Ver" menu: zoom and grid (main_window_view.cpp).
    wxMenu* BuildViewMenu();
    void BindViewCommands();
    void UpdateViewItems();
    void OnZoom(wxCommandEvent& event);
    void OnGrid(wxCommandEvent& event);
    void OnGridSize(wxCommandEvent& event);
    /// Shows the grid as the settings say and remembers them for the next run.
    void ApplyGridSettings(bool remember);
    void BuildToolBar();
    void BuildAccelerators();
    void BindCommands();

    /// Shows the page at that index (or none), scaled to fit the screen, and fits the window.
    void ShowPage(std::optional<std::size_t> index);
    void RebuildPageMenu();
    void CheckShownPageItem();
    void UpdateEnabledStates();
    void FitToView();

    /// Writes the project, asking for a file name the first time; false when the user cancelled
    /// or the write failed (the error shown).
    bool WriteProjectFile();
    /// Before the project is replaced: asks whether to save unsaved changes and saves on Yes;
    /// false when the user cancelled, or the save was cancelled or failed (the project stays).
    bool UnsavedChangesSettled();
    /// Applies one edit through the history and refreshes what depends on it.
    void DoEdit(std::unique_ptr<EditStep> step, const std::optional<std::size_t>& pageToShow);
    void ShowAfterHistory(const EditPlace& place);

    void OnNewProject(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnModifyProject(wxCommandEvent& event);
    void OnTransfer(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnMode(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnRegionCommand(wxCommandEvent& event);
    void OnAddPage(wxCommandEvent& event);
    void OnDeletePage(wxCommandEvent& event);
    void OnEditPage(wxCommandEvent& event);
    void OnPageItem(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    /// The desktop session is ending: the window closes as for its close box, and the logout
    /// is refused when the user keeps the window.
    void OnQueryEndSession(wxCloseEvent& event);

    // PageViewHost
    void PageViewEdited() override;
    void PageViewModeShown(EditMode mode) override;
    void PageViewTitle(const wxString& title) override;
    void PageViewNotice(const wxString& text) override;
    void PageViewStatus(StatusField field, const wxString& text) override;

    Project project_;
    EditHistory history_;
    PageView* view_ = nullptr;
    wxMenu* fileMenu_ = nullptr;
    wxMenu* editMenu_ = nullptr;
    wxMenu* pageMenu_ = nullptr;
    std::size_t pageItems_ = 0;
    EditorSettings settings_;
};

}  // namespace vistrel
