// The "Ver" menu: zoom in and out, fit the page to the window, 100 %, and the grid regions snap
// to. None of them changes the project: they record no undo step.
#include "mapper/gui/main_window.h"

#include <wx/menu.h>

#include <iterator>

namespace vistrel {

// Grid size i has the id FirstGridSizeId + i, so the last one used is one below this sum. An
// overlap would bind one id to both a grid size and a page.
static_assert(MainWindow::FirstGridSizeId + static_cast<int>(std::size(GridSizes)) <=
                  MainWindow::FirstPageItemId,
              "the grid sizes' ids run into the pages'");

wxMenu* MainWindow::BuildViewMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ZoomInId, "Acercar\tCtrl++");
    menu->Append(ZoomOutId, "Alejar\tCtrl+-");
    menu->Append(ZoomFitId, "Ajustar a la ventana\tCtrl+0");
    menu->Append(ZoomActualId, wxString::FromUTF8("Tamaño real (100 %)\tCtrl+1"));
    menu->AppendSeparator();
    menu->AppendCheckItem(GridId, wxString::FromUTF8("Cuadrícula\tCtrl+G"));
    auto* sizes = new wxMenu;
    for (std::size_t i = 0; i < std::size(GridSizes); ++i)
        sizes->AppendRadioItem(FirstGridSizeId + static_cast<int>(i),
                               wxString::Format(wxString::FromUTF8("%d píxeles"), GridSizes[i]));
    menu->AppendSubMenu(sizes, wxString::FromUTF8("Tamaño de la cuadrícula"));
    return menu;
}

void MainWindow::BindViewCommands()
{
    // One range covers the four zoom commands, so their ids must stay consecutive in CommandId,
    // from ZoomInId to ZoomActualId.
    Bind(wxEVT_MENU, &MainWindow::OnZoom, this, ZoomInId, ZoomActualId);
    Bind(wxEVT_MENU, &MainWindow::OnGrid, this, GridId);
    Bind(wxEVT_MENU, &MainWindow::OnGridSize, this, FirstGridSizeId,
         FirstGridSizeId + static_cast<int>(std::size(GridSizes)) - 1);
}

void MainWindow::OnZoom(wxCommandEvent& event)
{
    switch (event.GetId()) {
        case ZoomInId:
            view_->ZoomIn();
            break;
        case ZoomOutId:
            view_->ZoomOut();
            break;
        case ZoomFitId:
            view_->ZoomToFit();
            break;
        case ZoomActualId:
            view_->SetZoom(1.0);
            break;
        default:
            break;
    }
    UpdateViewItems();
}

void MainWindow::OnGrid(wxCommandEvent&)
{
    // The settings are flipped, not read from the menu item; UpdateViewItems then sets the check
    // mark from them.
    settings_.gridShown = !settings_.gridShown;
    ApplyGridSettings(true);
}

void MainWindow::OnGridSize(wxCommandEvent& event)
{
    const auto index = static_cast<std::size_t>(event.GetId() - FirstGridSizeId);
    // An id below FirstGridSizeId wraps to a huge unsigned index, so this one test refuses ids on
    // both sides of the range.
    if (index >= std::size(GridSizes))
        return;
    settings_.gridSize = GridSizes[index];
    ApplyGridSettings(true);
}

void MainWindow::ApplyGridSettings(bool remember)
{
    view_->SetGrid(settings_.gridShown, settings_.gridSize);
    UpdateViewItems();
    // A failed save only shows a status text; the grid keeps its new look for this run.
    if (remember && !SaveEditorSettings(settings_))
        SetStatusText(wxString::FromUTF8("No se pudo guardar la configuración en ") +
                      wxString::FromUTF8(EditorSettingsFile().string()));
}

void MainWindow::UpdateViewItems()
{
    // Does nothing until both the menu bar and the view exist, so it can be called while the
    // window is still being built.
    wxMenuBar* bar = GetMenuBar();
    if (!bar || !view_)
        return;
    const bool shown = view_->PageIndex().has_value();
    const Viewport& viewport = view_->View();
    // A zoom item is greyed when a further step would give the scale already shown.
    bar->Enable(ZoomInId, shown && viewport.ZoomedIn() != viewport.Zoom());
    bar->Enable(ZoomOutId, shown && viewport.ZoomedOut() != viewport.Zoom());
    bar->Enable(ZoomFitId, shown && !viewport.IsFitted());
    bar->Enable(ZoomActualId, shown && viewport.Zoom() != 1.0);
    bar->Check(GridId, settings_.gridShown);
    // Checking one radio item unchecks the rest of its group. A stored size that is not in
    // GridSizes leaves the check mark where it was.
    for (std::size_t i = 0; i < std::size(GridSizes); ++i)
        if (GridSizes[i] == settings_.gridSize)
            bar->Check(FirstGridSizeId + static_cast<int>(i), true);
}

void MainWindow::PageViewStatus(StatusField field, const wxString& text)
{
    const int index = static_cast<int>(field);
    // The enum value is the index of the status bar field. An unchanged text is not written again.
    if (GetStatusBar() && GetStatusBar()->GetStatusText(index) != text)
        SetStatusText(text, index);
    // Zooming can also change without a menu command; this keeps the zoom items in step with it.
    if (field == StatusField::Zoom)
        UpdateViewItems();
}

}  // namespace vistrel
