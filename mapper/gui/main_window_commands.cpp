// The commands of the main window: project file, project and page dialogs, transfer, undo and
// redo, help, and the close question. Changes to the project go through the undo history.
#include "mapper/gui/main_window.h"

#include "mapper/gui/dialogs/page_dialog.h"
#include "mapper/gui/dialogs/project_dialog.h"
#include "mapper/gui/dialogs/project_file_dialogs.h"
#include "mapper/gui/dialogs/transfer_project.h"
#include "mapper/gui/help_texts.h"
#include "mapper/project/project_file.h"
#include "suite/gui/messages.h"
#include "suite/gui/progress_window.h"
#include "suite/gui/utf8_text.h"

#include <wx/menu.h>

#include <string>
#include <vector>

namespace vistrel {

using suite::ToWx;
namespace {

void ShowFileError(const std::string& text)
{
    suite::ShowMessage({.text = ToWx(text), .title = "ERROR", .icon = suite::MessageIcon::Error});
}

constexpr const char* UnsavedQuestion =
    "El proyecto fue modificado y no guardado. Desea guardarlo?";

suite::MessageAnswer AskQuestion(wxWindow* owner, const char* question)
{
    return suite::Ask({.text = ToWx(question),
                       .title = ToWx("ATENCIÓN"),
                       .icon = suite::MessageIcon::Question,
                       .buttons = suite::MessageButtons::YesNoCancel,
                       .owner = owner});
}

}  // namespace

void MainWindow::OpenProject(const std::filesystem::path& file)
{
    history_.Clear();
    view_->SetPage(std::nullopt, 1.0);  // the pages it shows are about to go
    const std::filesystem::path path = std::filesystem::absolute(file);
    // Decoding large page pictures takes a while: the read runs on a worker while a progress
    // window paints. A failed read still hands over what it left (cleared, with the chosen path).
    Project read;
    std::vector<std::string> notes;
    suite::ProgressWindowOptions options;
    options.title = "Vistrel";
    options.operation = "Abrir proyecto";
    options.initialText = "Abriendo " + ToWx(path.filename().string()) + " ...";
    options.cancellable = false;
    options.showTimeLeft = false;
    const suite::TaskResult<> result = suite::RunWithProgress(
        this, options, [&read, &notes, path](suite::CancelToken&, suite::ProgressSink&) {
            ReadProject(path, read, &notes);
        });
    project_ = std::move(read);
    if (result.outcome != suite::TaskOutcome::Done) {
        // The damaged file must not become the current file: a later save, or Yes to the close
        // question, would overwrite it with an empty project.
        project_.Clear();
        ShowFileError(result.error);
    }
    RefreshProject({});
    // Regions whose coordinates could not be read stay at 0, 0, 0, 0 as before, but not silently.
    if (result.outcome == suite::TaskOutcome::Done && !notes.empty()) {
        wxString text = ToWx(notes.front());
        if (notes.size() > 1)
            text << wxString::FromUTF8(" (y ") << (notes.size() - 1)
                 << wxString::FromUTF8(" más: vistrel-cli check las lista todas)");
        SetStatusText(text);
    }
}

bool MainWindow::WriteProjectFile()
{
    if (project_.FilePath().empty()) {
        const auto chosen = AskProjectFileToSave(this, {});
        if (!chosen)
            return false;
        project_.SetFilePath(*chosen);
    }
    try {
        WriteProject(project_);
        return true;
    } catch (const ProjectFileError& error) {
        ShowFileError(error.what());
    } catch (...) {
        suite::ShowInternalError("Guardar proyecto", this);
    }
    return false;
}

void MainWindow::DoEdit(std::unique_ptr<EditStep> step,
                        const std::optional<std::size_t>& pageToShow)
{
    history_.Do(project_, std::move(step));
    if (pageToShow)
        ShowPage(pageToShow);
    else
        RefreshProject({});
}

void MainWindow::ShowAfterHistory(const EditPlace& place)
{
    // Every region the step changed comes back selected (all the pasted ones, say).
    const std::vector<std::size_t> regions = !place.regions.empty() ? place.regions
                                             : place.region
                                                 ? std::vector<std::size_t>{*place.region}
                                                 : std::vector<std::size_t>{};
    if (!place.pageList && place.page && place.page == view_->PageIndex()) {
        view_->ReloadRegions(regions);
        UpdateEnabledStates();
    } else if (place.page && *place.page < project_.PageCount()) {
        ShowPage(place.page);
        view_->ReloadRegions(regions);
    } else {
        RefreshProject({});
    }
}

bool MainWindow::UnsavedChangesSettled()
{
    if (!project_.IsModified() || project_.IsEmpty())
        return true;
    switch (AskQuestion(this, UnsavedQuestion)) {
        case suite::MessageAnswer::Yes:
            return WriteProjectFile();
        case suite::MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

void MainWindow::OnNewProject(wxCommandEvent&)
{
    if (!UnsavedChangesSettled())
        return;
    history_.Clear();
    project_.Clear();
    RefreshProject({});
    if (const auto values = AskProjectProperties(this, project_)) {
        project_.SetInstallation(values->installation);
        project_.SetScreenOrientation(values->orientation);
        if (!WriteProjectFile())
            project_.Clear();
    }
    RefreshProject({});
}

void MainWindow::OnOpenProject(wxCommandEvent&)
{
    if (!UnsavedChangesSettled())
        return;
    if (const auto file = AskProjectFileToOpen(this, project_.FilePath()))
        OpenProject(*file);
}

void MainWindow::OnSaveProject(wxCommandEvent&)
{
    WriteProjectFile();
    UpdateEnabledStates();
}

void MainWindow::OnModifyProject(wxCommandEvent&)
{
    if (const auto values = AskProjectProperties(this, project_))
        DoEdit(ProjectFieldsStep(FieldsOf(project_),
                                 {values->installation, values->initialPage, values->orientation}),
               std::nullopt);
    else
        RefreshProject({});
}

void MainWindow::OnTransfer(wxCommandEvent&)
{
    if (WriteProjectFile())
        TransferProject(this, project_, project_.FilePath());
    UpdateEnabledStates();
}

void MainWindow::OnExit(wxCommandEvent&)
{
    Close();
}

void MainWindow::OnMode(wxCommandEvent& event)
{
    if (const auto mode = ModeOfCommand(event.GetId()))
        view_->SetMode(*mode);
}

void MainWindow::OnUndo(wxCommandEvent&)
{
    if (const auto place = history_.Undo(project_))
        ShowAfterHistory(*place);
}

void MainWindow::OnRedo(wxCommandEvent&)
{
    if (const auto place = history_.Redo(project_))
        ShowAfterHistory(*place);
}

void MainWindow::OnRegionCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
        case CutRegionsId:
            view_->CutSelectedRegions();
            break;
        case CopyRegionsId:
            view_->CopySelectedRegions();
            break;
        case PasteRegionsId:
            view_->PasteRegions();
            break;
        case DuplicateRegionsId:
            view_->DuplicateSelectedRegions();
            break;
        case SelectAllRegionsId:
            view_->SelectAllRegions();
            break;
        default:
            break;
    }
}

void MainWindow::OnAddPage(wxCommandEvent&)
{
    const auto values = AskPageProperties(this, project_, nullptr, project_.Folder());
    if (!values)
        return;
    Page page(values->name);
    page.SetPicture(DialogPictureWidth, DialogPictureHeight, values->pictureFile,
                    project_.Folder());
    page.SetInitialFunction(values->initialFunction);
    history_.Do(project_, AddPageStep(page));
    RefreshProject(values->name);
}

void MainWindow::OnDeletePage(wxCommandEvent&)
{
    const auto shown = view_->PageIndex();
    if (!shown)
        return;
    if (AskQuestion(this, "Eliminar la página del proyecto?") != suite::MessageAnswer::Yes)
        return;
    // Removed by name, as the page menu finds pages: the first page of that name.
    const auto index = project_.IndexOfPage(project_.PageAt(*shown).Name());
    if (index)
        DoEdit(RemovePageStep(project_, *index), std::nullopt);
}

void MainWindow::OnEditPage(wxCommandEvent&)
{
    const auto shown = view_->PageIndex();
    if (!shown)
        return;
    const Page& page = project_.PageAt(*shown);
    const auto values = AskPageProperties(this, project_, &page, project_.Folder());
    if (!values)
        return;
    Page edited = page;
    edited.SetName(values->name);
    edited.SetPicture(DialogPictureWidth, DialogPictureHeight, values->pictureFile,
                      project_.Folder());
    edited.SetInitialFunction(values->initialFunction);
    history_.Do(project_, ReplacePageStep(*shown, page, edited));
    RefreshProject(values->name);
}

void MainWindow::OnPageItem(wxCommandEvent& event)
{
    const auto item = static_cast<std::size_t>(event.GetId() - FirstPageItemId);
    if (item >= project_.PageCount())
        return;
    // Found by name: choosing the second of two pages of one name shows the first.
    ShowPage(project_.IndexOfPage(project_.PageAt(item).Name()));
    for (std::size_t i = 0; i < pageItems_; ++i)
        GetMenuBar()->Check(FirstPageItemId + static_cast<int>(i), i == item);
}

void MainWindow::OnHelp(wxCommandEvent&)
{
    suite::ShowMessage({.text = HelpText(), .title = "Ayuda"});
}

void MainWindow::OnAbout(wxCommandEvent&)
{
    suite::ShowMessage({.text = AboutText, .title = "Acerca del Vistrel"});
}

void MainWindow::OnClose(wxCloseEvent& event)
{
    // A save that failed or was cancelled keeps the window and the edits, as for Abrir and
    // Nuevo; only a close that cannot be refused goes on regardless.
    if (!UnsavedChangesSettled() && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}

void MainWindow::OnQueryEndSession(wxCloseEvent& event)
{
    // Logging out asks as closing the window does; a refused close keeps the session going.
    if (!Close(!event.CanVeto()))
        event.Veto();
}

}  // namespace vistrel
