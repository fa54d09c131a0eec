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

std::vector<CopyFailure> CopyToFolder(const Proyecto& project, const std::filesystem::path& folder,
                                      const CopyStep& step)
{
    std::vector<CopyFailure> failures;
    const std::vector<std::string> pictures = project.PictureFiles();
    const std::size_t total = pictures.size() + 1;
    if (step)
        step(kCardProjectName, 0, total);
    CopyOne(project.FilePath(), folder / kCardProjectName, kCardProjectName, failures);

    const std::filesystem::path projectFolder = project.Folder();
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        if (step)
            step(pictures[index], index + 1, total);
        CopyOne(projectFolder / pictures[index], folder / pictures[index], pictures[index], failures);
    }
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
