// The main window's menus and tool bar. Menu items and tools with the same identifier run the
// same command; their help texts appear in the status bar.

#include "composer/gui/main_window.h"

#include "resources/composer/help.xpm"
#include "resources/composer/new.xpm"
#include "resources/composer/open.xpm"
#include "resources/composer/save.xpm"
#include "resources/composer/tocontroller.xpm"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace tramelo {

namespace {
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}
}  // namespace

void MainWindow::BuildMenuBar()
{
    auto* file = new wxMenu;
    file->Append(wxID_NEW, U("&Nuevo\tAlt-N"), U("Crea un nuevo programa"));
    file->Append(wxID_OPEN, U("&Abrir\tAlt-A"), U("Carga un programa desde disco"));
    file->Append(MergeId, U("&Mezclar\tAlt-M"), U("Mezcla con un programa desde disco"));
    file->Append(wxID_SAVE, U("&Guardar\tAlt-G"), U("Guarda el programa en disco"));
    file->Append(wxID_SAVEAS, U("Guardar &como ...\tAlt-C"),
                 U("Guarda el programa en disco con otro nombre"));
    file->AppendSeparator();
    file->Append(ReadControllerId, U("&Recuperar desde el controlador"),
                 U("Obtiene el programa grabado en la memoria en el controlador"));
    file->Append(WriteControllerId, U("&Grabar en el controlador"),
                 U("Graba el programa en la memoria del controlador"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, U("&Salir\tAlt-X"), U("Sale del programa"));

    auto* help = new wxMenu;
    help->Append(HelpId, U("Ver la ayuda"), U("Abre el archivo de ayuda"));
    help->AppendSeparator();
    help->Append(wxID_ABOUT, U("&Acerca de Tramelo"), U("Muestra información de la versión"));

    auto* bar = new wxMenuBar;
    // Alt+A belongs to "Abrir": the menu's own mnemonic must not take it first.
    bar->Append(file, U("A&rchivo"));
    bar->Append(help, U("A&yuda"));
    SetMenuBar(bar);
}

void MainWindow::BuildToolBar()
{
    wxToolBar* bar = CreateToolBar(
        wxTB_VERTICAL | wxTB_FLAT | wxTB_TEXT | wxTB_NODIVIDER | wxNO_BORDER, ToolBarId, "toolbar");
    bar->AddTool(wxID_NEW, U("Nuevo"), wxBitmap(new_xpm), wxNullBitmap, wxITEM_NORMAL, U("Nuevo"),
                 U("Crea un nuevo programa"));
    bar->AddTool(wxID_OPEN, U("Abrir"), wxBitmap(open_xpm), wxNullBitmap, wxITEM_NORMAL, U("Abrir"),
                 U("Carga un programa desde disco"));
    bar->AddTool(wxID_SAVE, U("Guardar"), wxBitmap(save_xpm), wxNullBitmap, wxITEM_NORMAL,
                 U("Guardar"), U("Guarda el programa en disco"));
    bar->AddSeparator();
    bar->AddTool(WriteControllerId, U("Grabar"), wxBitmap(tocontroller_xpm), wxNullBitmap,
                 wxITEM_NORMAL, U("&Grabar en el controlador"),
                 U("Graba el programa en la memoria del controlador"));
    bar->AddSeparator();
    bar->AddTool(HelpId, U("Ayuda"), wxBitmap(help_xpm), wxNullBitmap, wxITEM_NORMAL, U("Ayuda"),
                 U("Muestra la ayuda"));
    bar->Realize();
}

}  // namespace tramelo
