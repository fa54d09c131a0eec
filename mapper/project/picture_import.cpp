#include "mapper/project/picture_import.h"

#include "suite/atomic_file.h"

#include <system_error>

namespace vistrel {

PictureImport PlanPictureImport(const std::filesystem::path& chosen,
                                const std::filesystem::path& folder)
{
    PictureImport plan;
    plan.fileName = chosen.filename().string();
    plan.target = folder / plan.fileName;
    std::error_code error;
    // The same file reached by another spelling (a link, "./", a folder given twice) is not
    // copied: copying a file onto itself would empty it.
    plan.alreadyInFolder = std::filesystem::equivalent(chosen, plan.target, error);
    plan.replacesAnother = !plan.alreadyInFolder && std::filesystem::exists(plan.target, error);
    return plan;
}

void ImportPicture(const std::filesystem::path& chosen, const PictureImport& plan)
{
    if (plan.alreadyInFolder)
        return;
    try {
        suite::CopyFileAtomically(chosen, plan.target);
    } catch (const std::system_error& failure) {
        throw PictureImportError(failure.code().message());
    }
}

}  // namespace vistrel
