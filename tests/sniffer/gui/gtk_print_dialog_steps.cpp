/*
 * Operates the native GTK print dialog from inside the process, so that printing to a PDF can be
 * tested without a user. The output format and file are set on the wxWidgets dialog, and the
 * driver is then started with the range to print. From there a timer looks for the open dialog,
 * waits for a selected printer, records which ranges are offered, picks one and answers the
 * dialog. The resulting PDF is turned into text for comparison.
 */
#include "tests/sniffer/gui/gtk_print_dialog_steps.h"

#include "tests/support/file_bytes.h"

#include <wx/gtk/print.h>
#include <wx/printdlg.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

// GTK is loaded by wxWidgets; the few functions needed are looked up in the running process.
template <typename Function>
Function* Gtk(const char* name)
{
    // Nothing checks the type asked for against the real function, so each call must spell out the
    // exact C signature. A missing name ends the program at once rather than calling a null
    // pointer.
    auto* function = reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
    if (function == nullptr)
        std::abort();
    return function;
}

// Must keep the field order of GLib's own list node, because lists made by GTK are walked through
// it.
struct GList {
    void* data;
    GList* next;
    GList* prev;
};

constexpr int ResponseOk = -5;
constexpr int ResponseCancel = -6;

// Returns null while no print dialog exists. Only the list is freed; the windows in it still
// belong to GTK.
void* PrintDialog()
{
    void* found = nullptr;
    GList* list = Gtk<GList*()>("gtk_window_list_toplevels")();
    for (GList* item = list; item != nullptr; item = item->next) {
        const char* name = Gtk<const char*(void*)>("g_type_name_from_instance")(item->data);
        if (name != nullptr && std::strcmp(name, "GtkPrintUnixDialog") == 0)
            found = item->data;
    }
    Gtk<void(GList*)>("g_list_free")(list);
    return found;
}

// Searches depth first and stops at the first match. The widget must not be null; one that is no
// container ends its branch.
void* WidgetNamed(void* widget, const char* wanted)
{
    const char* name = Gtk<const char*(void*)>("gtk_buildable_get_name")(widget);
    if (name != nullptr && std::strcmp(name, wanted) == 0)
        return widget;
    const unsigned long container = Gtk<unsigned long()>("gtk_container_get_type")();
    if (!Gtk<int(void*, unsigned long)>("g_type_check_instance_is_a")(widget, container))
        return nullptr;
    void* found = nullptr;
    GList* list = Gtk<GList*(void*)>("gtk_container_get_children")(widget);
    for (GList* item = list; item != nullptr && found == nullptr; item = item->next)
        found = WidgetNamed(item->data, wanted);
    Gtk<void(GList*)>("g_list_free")(list);
    return found;
}

bool Visible(void* widget)
{
    return widget != nullptr && Gtk<int(void*)>("gtk_widget_get_visible")(widget) != 0;
}

}  // namespace

void PresetPrintToPdf(wxDialog& dialog, const std::filesystem::path& pdf)
{
    // Throws std::bad_cast if the dialog is of another kind.
    auto& print = dynamic_cast<wxPrintDialogBase&>(dialog);
    wxPrintData& data = print.GetPrintDialogData().GetPrintData();
    data.SetPrinterName("Print to File");
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (native == nullptr)
        std::abort();
    auto* set = Gtk<void(void*, const char*, const char*)>("gtk_print_settings_set");
    set(native->GetPrintConfig(), "output-file-format", "pdf");
    set(native->GetPrintConfig(), "output-uri", ("file://" + pdf.string()).c_str());
}

PrintDialogDriver::PrintDialogDriver()
{
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
}

void PrintDialogDriver::ChooseRangeAndPrint(bool selection)
{
    // Everything is reset so that the driver can be used for several dialogs in turn.
    selection_ = selection;
    polls_ = 0;
    readyPolls_ = 0;
    offer_ = PrintDialogOffer{};
    timer_.Start(50);
}

void PrintDialogDriver::Poll()
{
    void* dialog = PrintDialog();
    const bool printerReady =
        dialog != nullptr &&
        Gtk<void*(void*)>("gtk_print_unix_dialog_get_selected_printer")(dialog) != nullptr;
    // The program adjusts the dialog from GTK's loop too: let it see the printer first.
    readyPolls_ = printerReady ? readyPolls_ + 1 : 0;
    // With the printer first seen at poll 10, the driver acts at poll 13, the fourth in a row.
    // Otherwise it gives up at poll 200, about 10 seconds after the start.
    if (readyPolls_ < 4 && ++polls_ < 200)
        return;
    timer_.Stop();
    if (printerReady) {
        void* all = WidgetNamed(dialog, "all_pages_radio");
        void* chosen = WidgetNamed(dialog, "selection_radio");
        auto* active = Gtk<int(void*)>("gtk_toggle_button_get_active");
        offer_.found = all != nullptr && chosen != nullptr;
        offer_.selectionShown = Visible(chosen);
        offer_.selectionChosen = chosen != nullptr && active(chosen) != 0;
        offer_.pageRangeShown = Visible(WidgetNamed(dialog, "page_range_radio")) ||
                                Visible(WidgetNamed(dialog, "page_range_entry"));
        // The choice is made only after the state was recorded, so the offer shows what the
        // program had preselected.
        if (offer_.found)
            Gtk<void(void*, int)>("gtk_toggle_button_set_active")(selection_ ? chosen : all, 1);
    }
    // Without a printer the dialog is cancelled, so that a caller waiting for it to close does not
    // hang.
    if (dialog != nullptr)
        Gtk<void(void*, int)>("gtk_dialog_response")(dialog,
                                                     printerReady ? ResponseOk : ResponseCancel);
}

std::string PdfText(const std::filesystem::path& pdf)
{
    const std::filesystem::path text = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    // On failure the message is returned in place of the text, so it shows up in the caller's
    // failed comparison.
    return std::system(command.c_str()) == 0 ? suite::test::ReadFileBytes(text)
                                             : "no PDF at " + pdf.string();
}
