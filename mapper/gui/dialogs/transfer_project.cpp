#include "transfer_project.h"

#include "memory_card_copy.h"
#include "transfer_method_dialog.h"

namespace vistrel {

void TransferProject(wxWindow* owner, const Proyecto& project, const std::filesystem::path&)
{
    bool overNetwork = true;
    {
        TransferMethodDialog method(owner);
        if (method.ShowModal() != wxID_OK)
            return;
        overNetwork = method.OverNetwork();
        if (!overNetwork)
            CopyProjectToCard(&method, project);
    }
}

}  // namespace vistrel
