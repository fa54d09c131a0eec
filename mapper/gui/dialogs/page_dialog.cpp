/*
 * Lets the user edit a page's name, picture and initial function in a modal dialog and hands back
 * the accepted set. AskPageProperties fills a PageProperties from the page, runs the dialog on it
 * and returns the dialog's values only when it ended with OK. Name and picture live in their text
 * fields until OnOk has checked them, whereas a function accepted in the nested dialog goes into
 * the values at once. The summary field only displays that function and is never read back.
 */
#include "mapper/gui/dialogs/page_dialog.h"

#include "mapper/gui/dialogs/function_dialog.h"
#include "mapper/gui/dialogs/picture_choice.h"
#include "suite/gui/utf8_text.h"

#include "mapper/project/plain_file_name.h"
#include "mapper/project/validity_rules.h"
#include "suite/trim.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vistrel {

std::string FunctionSummary(const Function& function)
{
    // The address is left out unless the connectivity is Bluetooth, so a function that still
    // carries an old address does not show it.
    std::string summary = "sector: " + function.sector + " conectividad:" + function.connectivity +
                          " alias:" + function.buttonNumber;
    if (function.connectivity == ConnectivityBluetooth)
        summary += " bt:" + function.btAddress;
    return summary;
}

PageDialog::PageDialog(wxWindow* owner, const PageProperties& current,
                       std::filesystem::path projectFolder)
    : CascadedDialog(owner, wxString::FromUTF8("Página")),
      values_(current),
      projectFolder_(std::move(projectFolder))
{
    // Three columns, filled row by row: label, field, button.
    auto* fields = new wxFlexGridSizer(3, wxSize(8, 8));
    fields->AddGrowableCol(1);

    name_ = new wxTextCtrl(this, wxID_ANY, suite::ToWx(current.name), wxDefaultPosition,
                           wxSize(300, -1));
    fields->Add(new wxStaticText(this, wxID_ANY, "Nombre:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(name_, 1, wxEXPAND);
    // The name row has no button, so an empty cell takes the third column; without it the
    // picture's label would slide up into this row.
    fields->AddSpacer(0);

    picture_ = new wxTextCtrl(this, wxID_ANY, suite::ToWx(current.pictureFile), wxDefaultPosition,
                              wxSize(300, -1));
    auto* choose = new wxButton(this, wxID_ANY, "Seleccionar");
    fields->Add(new wxStaticText(this, wxID_ANY, "Imagen: "), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(picture_, 1, wxEXPAND);
    fields->Add(choose);

    // Disabled, so it cannot be scrolled: it wraps over three lines, room for the longest
    // summary a Bluetooth function gives, instead of cutting it off.
    constexpr int SummaryLines = 3;
    summary_ = new wxTextCtrl(this, wxID_ANY, suite::ToWx(FunctionSummary(current.initialFunction)),
                              wxDefaultPosition, wxSize(300, -1),
                              wxTE_MULTILINE | wxTE_WORDWRAP | wxTE_NO_VSCROLL);
    // GetSizeFromTextSize adds the control's own borders to the text height: with 16-pixel
    // characters it gets 3 * 16 = 48 and returns somewhat more.
    summary_->SetMinSize(
        wxSize(300, summary_->GetSizeFromTextSize(0, SummaryLines * GetCharHeight()).GetHeight()));
    summary_->Disable();
    auto* edit = new wxButton(this, wxID_ANY, "Editar");
    fields->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Función inicial:")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(summary_, 1, wxEXPAND);
    fields->Add(edit);

    LayOutWithOkCancel(fields);
    choose->Bind(wxEVT_BUTTON, &PageDialog::OnChoosePicture, this);
    edit->Bind(wxEVT_BUTTON, &PageDialog::OnEditFunction, this);
    // OnOk does not skip the event, so wxDialog's own OK handling stays out and the dialog closes
    // only through OnOk's EndModal.
    Bind(wxEVT_BUTTON, &PageDialog::OnOk, this, wxID_OK);
    FitAndPlace();
    name_->SetFocus();
}

void PageDialog::OnChoosePicture(wxCommandEvent&)
{
    // Without a name the field keeps its text, including anything typed by hand. A chosen name
    // still passes through the checks in OnOk.
    if (const auto name = ChoosePicture(this, projectFolder_))
        picture_->SetValue(suite::ToWx(*name));
}

void PageDialog::OnEditFunction(wxCommandEvent&)
{
    // No page list: an initial function is a button press, never a jump.
    FunctionDialog dialog(this, values_.initialFunction, nullptr);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Stored before the page dialog itself is accepted. Cancelling the page still drops it,
    // because AskPageProperties reads the values only after OK.
    values_.initialFunction = dialog.Values();
    summary_->SetValue(suite::ToWx(FunctionSummary(values_.initialFunction)));
}

void PageDialog::OnOk(wxCommandEvent&)
{
    const std::string name = suite::Trim(suite::ToUtf8(name_->GetValue()));
    const std::string picture = suite::Trim(suite::ToUtf8(picture_->GetValue()));
    if (const auto failure = CheckPage(name, picture)) {
        Refuse(suite::ToWx(failure->message),
               failure->focus == FocusField::PageName ? name_ : nullptr);
        return;
    }
    // Pictures are looked up in the project folder by bare name; a typed folder would make the
    // project read, send or copy files from elsewhere.
    if (!IsPlainFileName(picture)) {
        Refuse(wxString::FromUTF8("El nombre de la imagen no puede incluir una carpeta"), picture_);
        return;
    }
    // Reached only when both checks have passed, so a refused OK leaves the earlier name and
    // picture in place.
    values_.name = name;
    values_.pictureFile = picture;
    EndModal(wxID_OK);
}

std::optional<PageProperties> AskPageProperties(wxWindow* owner, const Project&, const Page* page,
                                                const std::filesystem::path& projectFolder)
{
    // For a new page this stays default-built, and the name and picture fields start empty.
    PageProperties current;
    // The order must follow the members of PageProperties: name and picture are both strings, so
    // swapping them would still compile.
    if (page)
        current = {page->Name(), page->PictureFile(), page->InitialFunction()};
    PageDialog dialog(owner, current, projectFolder);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // Values() refers into the local dialog; the returned optional takes its own copy before the
    // dialog is destroyed.
    return dialog.Values();
}

}  // namespace vistrel
