#include "memory_card_copy.h"

#include "dialog_messages.h"
#include "utf8_text.h"

#include "copy_to_folder.h"

#include <wx/dirdlg.h>

namespace vistrel {
namespace {

wxString CopyReport(const std::vector<CopyFailure>& failures)
{
    if (failures.empty())
        return wxString::FromUTF8("Operación concluída");
    wxString report = wxString::FromUTF8("No se pudieron copiar estos archivos:");
    for (const CopyFailure& failure : failures)
        report += "\n" + ToWx(failure.file) + ": " + ToWx(failure.reason);
    return report;
}

}  // namespace

void CopyProjectToCard(wxWindow* owner, const Proyecto& project)
{
    wxDirDialog chooser(owner, "Transferir - Seleccione la sdcard del dispositivo", wxEmptyString,
                        wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK || chooser.GetPath().empty())
        return;
    const std::filesystem::path folder(FromWx(chooser.GetPath()));
    ShowPlainMessage(owner, CopyReport(CopyToFolder(project, folder)));
}

}  // namespace vistrel
