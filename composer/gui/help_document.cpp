#include "composer/gui/help_document.h"

#include "suite/gui/messages.h"

#include <wx/utils.h>

namespace tramelo {

namespace {

wxString PathText(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

void ShowHelpProblem(wxWindow* parent, const wxString& text)
{
    suite::ShowMessage(
        {.text = text, .title = "Tramelo", .icon = suite::MessageIcon::Warning, .owner = parent});
}

}  // namespace

void OpenHelpDocument(wxWindow* parent, const std::filesystem::path& programFolder)
{
    const auto document = suite::FindHelpDocument(programFolder, TrameloHelpDocument);
    if (!document) {
        wxString text = wxString::FromUTF8("No se encuentra el documento de ayuda ") +
                        TrameloHelpDocument + wxString::FromUTF8(".\nSe buscó en:");
        for (const auto& candidate :
             suite::HelpDocumentCandidates(programFolder, TrameloHelpDocument))
            text += "\n" + PathText(candidate);
        ShowHelpProblem(parent, text);
        return;
    }
    if (!wxLaunchDefaultApplication(PathText(*document)))
        ShowHelpProblem(parent, wxString::FromUTF8("No se pudo abrir el documento de ayuda ") +
                                    PathText(*document) +
                                    wxString::FromUTF8(".\nInstale un visor de documentos PDF."));
}

}  // namespace tramelo
