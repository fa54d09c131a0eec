#pragma once

#include "mapper/gui/dialogs/cascaded_dialog.h"

#include "mapper/project/function.h"
#include "mapper/project/page.h"
#include "mapper/project/project.h"

#include <filesystem>
#include <optional>
#include <string>

class wxTextCtrl;

namespace vistrel {

/// What the page dialog edits.
struct PageProperties {
    std::string name;         ///< trimmed, not empty, not "/back"
    std::string pictureFile;  ///< a bare file name in the project folder
    Function initialFunction;
    friend bool operator==(const PageProperties&, const PageProperties&) = default;
};

/// Asks for a page's name, picture and initial function; `page` is the page being edited, or
/// nullptr for a new page. A chosen picture is copied into `projectFolder` at once (the only
/// change made on disk); the project is never changed. Nothing when the user cancels.
std::optional<PageProperties> AskPageProperties(wxWindow* owner, const Project& project,
                                                const Page* page,
                                                const std::filesystem::path& projectFolder);

/// The initial function as the page dialog shows it: "sector: Sala conectividad:wifi alias:5",
/// with " bt:" and the address added for Bluetooth.
std::string FunctionSummary(const Function& function);

/// "Página": name, picture file ("Seleccionar" copies one in) and initial function ("Editar").
class PageDialog : public CascadedDialog {
public:
    PageDialog(wxWindow* owner, const PageProperties& current, std::filesystem::path projectFolder);

    /// The accepted values (after OK).
    const PageProperties& Values() const { return values_; }

    wxTextCtrl* NameField() const { return name_; }
    wxTextCtrl* PictureField() const { return picture_; }
    wxTextCtrl* SummaryField() const { return summary_; }

private:
    void OnChoosePicture(wxCommandEvent& event);
    void OnEditFunction(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    PageProperties values_;
    std::filesystem::path projectFolder_;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* picture_ = nullptr;
    wxTextCtrl* summary_ = nullptr;
};

}  // namespace vistrel
