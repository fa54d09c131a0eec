#include "composer/gui/help_document.h"

#include "suite/gui/messages.h"

#include <wx/process.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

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

void ShowNoViewer(wxWindow* parent, const wxString& document)
{
    ShowHelpProblem(parent, wxString::FromUTF8("No hay un visor de documentos PDF instalado que "
                                               "abra la ayuda.\nInstale uno, o abra el "
                                               "documento desde otro equipo:\n") +
                                document);
}

void Launch(wxWindow* parent, const wxString& document)
{
    // The desktop's opener reports success as soon as it starts; a failure here is one it
    // could tell at once.
    if (!wxLaunchDefaultApplication(document))
        ShowNoViewer(parent, document);
}

// The desktop is asked which application opens PDF documents ("xdg-mime query default
// application/pdf", without a shell) and the document is opened only when one does: the
// opener itself says nothing when none does. The question runs as a child process that the
// window's event loop hears from when it ends, so the window never waits for it.
class PdfViewerQuery : public wxProcess {
public:
    PdfViewerQuery(wxWindow* parent, wxString document)
        : wxProcess(wxPROCESS_REDIRECT), parent_(parent), document_(std::move(document))
    {}

    void OnTerminate(int, int status) override
    {
        wxString viewer;
        if (wxInputStream* output = GetInputStream()) {
            wxTextInputStream text(*output);
            while (output->CanRead() && !output->Eof())
                viewer += text.ReadLine();
        }
        viewer.Trim().Trim(false);
        wxWindow* parent = parent_.get();
        if (status == 0 && !viewer.empty())
            Launch(parent, document_);
        else
            ShowNoViewer(parent, document_);
        delete this;
    }

private:
    wxWeakRef<wxWindow> parent_;
    wxString document_;
};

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
    auto* query = new PdfViewerQuery(parent, PathText(*document));
    const wchar_t* const command[] = {L"xdg-mime", L"query", L"default", L"application/pdf",
                                      nullptr};
    if (wxExecute(command, wxEXEC_ASYNC, query) == 0) {
        // A desktop without the query: the opener is the only judge left.
        delete query;
        Launch(parent, PathText(*document));
    }
}

}  // namespace tramelo
