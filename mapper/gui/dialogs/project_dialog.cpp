/*
 * Edits a project's installation name, initial page and orientation in a modal dialog.
 * AskProjectProperties passes in the current values and the page names, and returns the dialog's
 * values only after OK. OnOk gathers the controls into a separate copy and replaces the stored
 * values once the check has passed. The page list and the kept page names share one order, which
 * is how a selected row is turned back into a name.
 */
#include "mapper/gui/dialogs/project_dialog.h"

#include "suite/gui/utf8_text.h"

#include "mapper/project/validity_rules.h"
#include "suite/trim.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vistrel {

using suite::ToWx;

ProjectDialog::ProjectDialog(wxWindow* owner, const ProjectProperties& current,
                             const std::vector<std::string>& pageNames)
    : CascadedDialog(owner, "Proyecto"), values_(current), pageNames_(pageNames)
{
    auto* fields = new wxFlexGridSizer(2, wxSize(8, 8));
    fields->AddGrowableCol(1);

    installation_ = new wxTextCtrl(this, wxID_ANY, ToWx(current.installation), wxDefaultPosition,
                                   wxSize(260, -1));
    fields->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Instalación: ")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(installation_, 1, wxEXPAND);

    pages_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(260, 90), 0, nullptr,
                           wxLB_SINGLE | wxLB_ALWAYS_SB);
    // Appended in order to an unsorted list, so row i is pageNames_[i]; OnOk relies on this, and a
    // sorting style would make it store the wrong page.
    for (const std::string& name : pageNames_)
        pages_->Append(ToWx(name));
    if (!pageNames_.empty()) {
        // With pages A, B, C, an initial page C selects row 2. A name not in the list selects row
        // 0, so pressing OK then makes A the initial page.
        const auto found = std::find(pageNames_.begin(), pageNames_.end(), current.initialPage);
        pages_->SetSelection(
            found == pageNames_.end() ? 0 : static_cast<int>(found - pageNames_.begin()));
    }
    fields->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Página inicial: ")));
    fields->Add(pages_, 1, wxEXPAND);

    // wxRB_GROUP starts the group and the next button joins it, so choosing one clears the other
    // and OnOk needs to read only this one.
    vertical_ =
        new wxRadioButton(this, wxID_ANY, "Vertical", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    horizontal_ = new wxRadioButton(this, wxID_ANY, "Horizontal");
    (current.orientation == Orientation::Vertical ? vertical_ : horizontal_)->SetValue(true);
    auto* orientation = new wxBoxSizer(wxVERTICAL);
    orientation->Add(vertical_);
    orientation->Add(horizontal_, 0, wxTOP, 4);
    fields->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Orientación:")));
    fields->Add(orientation);

    LayOutWithOkCancel(fields);
    Bind(wxEVT_BUTTON, &ProjectDialog::OnOk, this, wxID_OK);
    FitAndPlace();
    installation_->SetFocus();
}

void ProjectDialog::OnOk(wxCommandEvent&)
{
    // Starts from the stored values so that the initial page survives when nothing in the list can
    // replace it.
    ProjectProperties accepted = values_;
    accepted.installation = suite::Trim(suite::ToUtf8(installation_->GetValue()));
    const int selected = pages_->GetSelection();
    // wxNOT_FOUND is -1, which would become a huge index once cast to std::size_t.
    if (!pageNames_.empty() && selected != wxNOT_FOUND)
        accepted.initialPage = pageNames_[static_cast<std::size_t>(selected)];
    accepted.orientation = vertical_->GetValue() ? Orientation::Vertical : Orientation::Horizontal;
    if (const auto failure = CheckProject(accepted.installation)) {
        Refuse(ToWx(failure->message), installation_);
        return;
    }
    values_ = accepted;
    EndModal(wxID_OK);
}

std::optional<ProjectProperties> AskProjectProperties(wxWindow* owner, const Project& project)
{
    // The values stand in the member order of ProjectProperties. The dialog keeps its own copy of
    // the page names.
    ProjectDialog dialog(
        owner, {project.Installation(), project.InitialPage(), project.ScreenOrientation()},
        project.PageNames());
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.Values();
}

}  // namespace vistrel
