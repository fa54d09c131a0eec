#pragma once

#include "mapper/gui/dialogs/cascaded_dialog.h"

#include "mapper/project/project.h"

#include <optional>
#include <string>
#include <vector>

class wxListBox;
class wxRadioButton;
class wxTextCtrl;

namespace vistrel {

/// What the project dialog edits.
struct ProjectProperties {
    std::string installation;  ///< trimmed, never empty
    std::string initialPage;   ///< the chosen page; unchanged when the project has no page
    Orientation orientation = Orientation::Horizontal;
    friend bool operator==(const ProjectProperties&, const ProjectProperties&) = default;
};

/// Asks for the installation name, the initial page (among the project's pages) and the
/// orientation. Nothing when the user cancels; the project is never changed.
std::optional<ProjectProperties> AskProjectProperties(wxWindow* owner, const Project& project);

/// "Proyecto": installation name, initial page list and orientation.
class ProjectDialog : public CascadedDialog {
public:
    ProjectDialog(wxWindow* owner, const ProjectProperties& current,
                  const std::vector<std::string>& pageNames);

    /// The accepted values (after OK).
    const ProjectProperties& Values() const { return values_; }

    wxTextCtrl* InstallationField() const { return installation_; }
    wxListBox* PageList() const { return pages_; }
    wxRadioButton* VerticalChoice() const { return vertical_; }
    wxRadioButton* HorizontalChoice() const { return horizontal_; }

private:
    void OnOk(wxCommandEvent& event);

    ProjectProperties values_;
    std::vector<std::string> pageNames_;
    wxTextCtrl* installation_ = nullptr;
    wxListBox* pages_ = nullptr;
    wxRadioButton* vertical_ = nullptr;
    wxRadioButton* horizontal_ = nullptr;
};

}  // namespace vistrel
