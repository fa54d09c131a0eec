#include "sniffer/gui/print_range_choice.h"

#include <wx/gtk/print.h>
#include <wx/printdlg.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>

namespace vantel {

namespace {

// GTK is already loaded by wxWidgets; its few functions needed here are looked up in the
// running process, so the build needs no GTK headers. A missing one leaves the dialog as
// wxWidgets made it.
template <typename Function>
Function* Gtk(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

struct GList {
    void* data;
    GList* next;
    GList* prev;
};

constexpr int PrintPagesSelection = 3;
constexpr int GtkTrue = 1;
constexpr unsigned AdjustIntervalMs = 40;

// The widgets of GTK's print dialog carry the names its layout gives them.
void AdjustRangeWidgets(void* widget, bool chooseSelection)
{
    static auto* isA = Gtk<int(void*, unsigned long)>("g_type_check_instance_is_a");
    static auto* containerType = Gtk<unsigned long()>("gtk_container_get_type");
    static auto* children = Gtk<GList*(void*)>("gtk_container_get_children");
    static auto* listFree = Gtk<void(GList*)>("g_list_free");
    static auto* nameOf = Gtk<const char*(void*)>("gtk_buildable_get_name");
    static auto* hide = Gtk<void(void*)>("gtk_widget_hide");
    static auto* setActive = Gtk<void(void*, int)>("gtk_toggle_button_set_active");
    if (!isA || !containerType || !children || !listFree || !nameOf || !hide || !setActive)
        return;
    if (const char* name = nameOf(widget)) {
        if (std::strcmp(name, "page_range_radio") == 0 ||
            std::strcmp(name, "page_range_entry") == 0 ||
            std::strcmp(name, "current_page_radio") == 0) {
            hide(widget);
        } else if (std::strcmp(name, "selection_radio") == 0 && chooseSelection) {
            setActive(widget, GtkTrue);
        }
    }
    if (!isA(widget, containerType()))
        return;
    GList* list = children(widget);
    for (GList* item = list; item != nullptr; item = item->next)
        AdjustRangeWidgets(item->data, chooseSelection);
    listFree(list);
}

}  // namespace

struct PrintRangeChoice::PendingDialog {
    bool hasSelection;
    unsigned source = 0;  ///< GTK's timeout while it runs
    bool seen = false;
    bool selectionSet = false;
    int ticks = 0;
};

namespace {

void* PrintDialog()
{
    static auto* toplevels = Gtk<GList*()>("gtk_window_list_toplevels");
    static auto* listFree = Gtk<void(GList*)>("g_list_free");
    static auto* typeName = Gtk<const char*(void*)>("g_type_name_from_instance");
    if (!toplevels || !listFree || !typeName)
        return nullptr;
    void* found = nullptr;
    GList* list = toplevels();
    for (GList* item = list; item != nullptr; item = item->next) {
        const char* name = typeName(item->data);
        if (name != nullptr && std::strcmp(name, "GtkPrintUnixDialog") == 0)
            found = item->data;
    }
    listFree(list);
    return found;
}

}  // namespace

// Runs from GTK's loop while the print dialog is up: the dialog is built inside the print
// operation, after the last moment wxWidgets lets a program act, and it sets its range choice
// again whenever a printer is picked (the list fills in the background).
int PrintRangeChoice::AdjustPrintDialog(void* data)
{
    auto* pending = static_cast<PendingDialog*>(data);
    static auto* selectedPrinter = Gtk<void*(void*)>("gtk_print_unix_dialog_get_selected_printer");
    void* dialog = PrintDialog();
    if (dialog == nullptr) {
        if (pending->seen || ++pending->ticks > 100) {
            pending->source = 0;
            return 0;
        }
        return 1;
    }
    pending->seen = true;
    const bool printerChosen = selectedPrinter != nullptr && selectedPrinter(dialog) != nullptr;
    AdjustRangeWidgets(dialog, pending->hasSelection && !pending->selectionSet);
    pending->selectionSet = pending->selectionSet || printerChosen;
    return 1;
}

namespace {

GtkPrintOperation* OperationOf(wxDialog* dialog)
{
    auto* print = dynamic_cast<wxGtkPrintDialog*>(dialog);
    if (print == nullptr)
        return nullptr;
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(
        print->GetPrintDialogData().GetPrintData().GetNativeData());
    return native != nullptr ? native->GetPrintJob() : nullptr;
}

}  // namespace

PrintRangeChoice::PrintRangeChoice(bool hasSelection) : hasSelection_(hasSelection)
{
    Register();
}

PrintRangeChoice::~PrintRangeChoice()
{
    Unregister();
    if (pending_ != nullptr && pending_->source != 0) {
        static auto* sourceRemove = Gtk<int(unsigned)>("g_source_remove");
        if (sourceRemove)
            sourceRemove(pending_->source);
    }
}

int PrintRangeChoice::Enter(wxDialog* dialog)
{
    GtkPrintOperation* operation = OperationOf(dialog);
    if (operation == nullptr)
        return wxID_NONE;
    operation_ = operation;
    // All pages rather than wxWidgets' "current page" or a range starting at page 0.
    wxPrintDialogData& data = static_cast<wxGtkPrintDialog*>(dialog)->GetPrintDialogData();
    data.SetSelection(false);
    data.SetAllPages(true);
    static auto* supportSelection =
        Gtk<void(GtkPrintOperation*, int)>("gtk_print_operation_set_support_selection");
    static auto* hasSelection =
        Gtk<void(GtkPrintOperation*, int)>("gtk_print_operation_set_has_selection");
    static auto* timeoutAdd = Gtk<unsigned(unsigned, int (*)(void*), void*)>("g_timeout_add");
    if (supportSelection && hasSelection) {
        supportSelection(operation, GtkTrue);
        hasSelection(operation, hasSelection_ ? GtkTrue : 0);
    }
    if (timeoutAdd && pending_ == nullptr) {
        pending_ = std::make_unique<PendingDialog>(PendingDialog{hasSelection_});
        pending_->source = timeoutAdd(AdjustIntervalMs, &AdjustPrintDialog, pending_.get());
    }
    return wxID_NONE;
}

void PrintRangeChoice::Exit(wxDialog* dialog)
{
    if (OperationOf(dialog) != nullptr)
        operation_ = nullptr;
}

bool PrintRangeChoice::SelectionChosen() const
{
    static auto* settingsOf = Gtk<void*(void*)>("gtk_print_operation_get_print_settings");
    static auto* printPages = Gtk<int(void*)>("gtk_print_settings_get_print_pages");
    if (operation_ == nullptr || !settingsOf || !printPages)
        return false;
    void* settings = settingsOf(operation_);
    return settings != nullptr && printPages(settings) == PrintPagesSelection;
}

}  // namespace vantel
