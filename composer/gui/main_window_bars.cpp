// The main window's menus and tool bar. Menu items and tools with the same identifier run the
// same command; their help texts appear in the status bar.

#include "composer/gui/main_window.h"

#include "resources/composer/help.xpm"
#include "resources/composer/new.xpm"
#include "resources/composer/open.xpm"
#include "resources/composer/save.xpm"
#include "resources/composer/tocontroller.xpm"
#include "suite/gui/utf8_text.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <iterator>

namespace tramelo {

using suite::ToWx;

void MainWindow::BuildMenuBar()
{
    auto* file = new wxMenu;
    file->Append(wxID_NEW, ToWx("&Nuevo\tAlt-N"), ToWx("Crea un nuevo programa"));
    file->Append(wxID_OPEN, ToWx("&Abrir\tAlt-A"), ToWx("Carga un programa desde disco"));
    file->Append(MergeId, ToWx("&Mezclar\tAlt-M"), ToWx("Mezcla con un programa desde disco"));
    file->Append(wxID_SAVE, ToWx("&Guardar\tAlt-G"), ToWx("Guarda el programa en disco"));
    file->Append(wxID_SAVEAS, ToWx("Guardar &como ...\tAlt-C"),
                 ToWx("Guarda el programa en disco con otro nombre"));
    file->AppendSeparator();
    file->Append(ReadControllerId, ToWx("&Recuperar desde el controlador"),
                 ToWx("Obtiene el programa grabado en la memoria en el controlador"));
    // "&Guardar" has the G.
    file->Append(WriteControllerId, ToWx("Gra&bar en el controlador"),
                 ToWx("Graba el programa en la memoria del controlador"));
    file->Append(VerifyControllerId, ToWx("&Verificar el controlador"),
                 ToWx("Lee el programa del controlador y lo compara con las listas"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, ToWx("&Salir\tAlt-X"), ToWx("Sale del programa"));

    auto* help = new wxMenu;
    help->Append(HelpId, ToWx("Ver la ayuda"), ToWx("Abre el archivo de ayuda"));
    help->AppendSeparator();
    help->Append(wxID_ABOUT, ToWx("&Acerca de Tramelo"), ToWx("Muestra información de la versión"));

    auto* bar = new wxMenuBar;
    // Alt+A belongs to "Abrir": the menu's own mnemonic must not take it first. "Edición"
    // goes in between (BuildEditMenu): help comes last, as on every desktop.
    bar->Append(file, ToWx("A&rchivo"));
    bar->Append(help, ToWx("A&yuda"));
    SetMenuBar(bar);
}

void MainWindow::BindExtraKeys()
{
    // A menu item shows one key; these work beside the ones the menus show.
    const wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', RedoId},
        {wxACCEL_SHIFT, WXK_F3, FindPreviousId},
        {wxACCEL_CTRL, 'N', wxID_NEW},
        {wxACCEL_CTRL, 'O', wxID_OPEN},
        {wxACCEL_CTRL, 'S', wxID_SAVE},
        {wxACCEL_CTRL, 'Q', wxID_EXIT},
        {wxACCEL_NORMAL, WXK_F1, HelpId},
    };
    SetAcceleratorTable(wxAcceleratorTable(int(std::size(keys)), keys));
}

void MainWindow::BuildToolBar()
{
    wxToolBar* bar = CreateToolBar(
        wxTB_VERTICAL | wxTB_FLAT | wxTB_TEXT | wxTB_NODIVIDER | wxNO_BORDER, ToolBarId, "toolbar");
    bar->AddTool(wxID_NEW, ToWx("Nuevo"), wxBitmap(new_xpm), wxNullBitmap, wxITEM_NORMAL,
                 ToWx("Nuevo"), ToWx("Crea un nuevo programa"));
    bar->AddTool(wxID_OPEN, ToWx("Abrir"), wxBitmap(open_xpm), wxNullBitmap, wxITEM_NORMAL,
                 ToWx("Abrir"), ToWx("Carga un programa desde disco"));
    bar->AddTool(wxID_SAVE, ToWx("Guardar"), wxBitmap(save_xpm), wxNullBitmap, wxITEM_NORMAL,
                 ToWx("Guardar"), ToWx("Guarda el programa en disco"));
    bar->AddSeparator();
    bar->AddTool(WriteControllerId, ToWx("Grabar"), wxBitmap(tocontroller_xpm), wxNullBitmap,
                 wxITEM_NORMAL, ToWx("Grabar en el controlador"),
                 ToWx("Graba el programa en la memoria del controlador"));
    bar->AddSeparator();
    bar->AddTool(HelpId, ToWx("Ayuda"), wxBitmap(help_xpm), wxNullBitmap, wxITEM_NORMAL,
                 ToWx("Ayuda"), ToWx("Muestra la ayuda"));
    bar->Realize();
}

}  // namespace tramelo
