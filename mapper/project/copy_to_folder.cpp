#include "copy_to_folder.h"

#include "plain_file_name.h"

#include "suite/atomic_file.h"

namespace vistrel {
namespace {

void CopyOne(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& name,
             std::vector<CopyFailure>& failures)
{
    std::error_code error;
    if (std::filesystem::equivalent(from, to, error))
        return;  // already there: copying a file onto itself would empty it
    // A card pulled out or full mid-copy must not leave a cut file that the handheld reads.
    try {
        suite::CopyFileAtomically(from, to);
    } catch (const std::system_error& failure) {
        failures.push_back({name, failure.code().message()});
    }
}

}  // namespace

std::vector<CopyFailure> CopyToFolder(const Proyecto& project, const std::filesystem::path& folder)
{
    std::vector<CopyFailure> failures;
    CopyOne(project.FilePath(), folder / kCardProjectName, kCardProjectName, failures);

    const std::filesystem::path projectFolder = project.Folder();
    for (const std::string& name : project.PictureFiles())
        CopyOne(projectFolder / name, folder / name, name, failures);
    // Names that could point outside either folder are never copied.
    for (const auto& page : project.Pages()) {
        if (page->PictureFile().empty())
            failures.push_back({"página \"" + page->Name() + "\"", "no tiene imagen"});
        else if (!IsPlainFileName(page->PictureFile()))
            failures.push_back({page->PictureFile(), "no es un nombre de archivo sin carpeta"});
    }
    return failures;
}

}  // namespace vistrel
