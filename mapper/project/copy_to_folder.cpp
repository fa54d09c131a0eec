#include "mapper/project/copy_to_folder.h"

#include "mapper/project/plain_file_name.h"

#include "suite/atomic_file.h"
#include "suite/file_in_folder.h"

#include <string>
#include <system_error>

namespace vistrel {
namespace {

std::string FailureReason(const std::system_error& failure)
{
    if (failure.code() == std::errc::too_many_symbolic_link_levels)
        return "es un enlace simbólico: solo se copian archivos que están en la carpeta del "
               "proyecto";
    return failure.code().message();
}

// A card pulled out or full mid-copy must not leave a cut file that the handheld reads.
void CopyProjectFile(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::vector<CopyFailure>& failures)
{
    std::error_code error;
    if (std::filesystem::equivalent(from, to, error))
        return;  // already there: copying a file onto itself would empty it
    try {
        suite::CopyFileAtomically(from, to);
    } catch (const std::system_error& failure) {
        failures.push_back({kCardProjectName, FailureReason(failure)});
    }
}

// A picture is read through the file opened in the project folder (never through a link), then
// written as atomically as the project file.
void CopyPicture(const std::filesystem::path& projectFolder, const std::string& name,
                 const std::filesystem::path& folder, std::vector<CopyFailure>& failures)
{
    std::error_code error;
    if (std::filesystem::equivalent(projectFolder / name, folder / name, error))
        return;
    try {
        suite::OpenFile source = suite::OpenFileInFolder(projectFolder, name);
        std::string bytes(static_cast<std::size_t>(source.Size()), '\0');
        bytes.resize(source.ReadFully(bytes.data(), bytes.size()));
        suite::WriteFileAtomically(folder / name, bytes);
    } catch (const std::system_error& failure) {
        failures.push_back({name, FailureReason(failure)});
    }
}

}  // namespace

std::vector<CopyFailure> CopyToFolder(const Project& project, const std::filesystem::path& folder,
                                      const CopyStep& step)
{
    std::vector<CopyFailure> failures;
    const std::vector<std::string> pictures = project.PictureFiles();
    const std::size_t total = pictures.size() + 1;
    if (step)
        step(kCardProjectName, 0, total);
    CopyProjectFile(project.FilePath(), folder / kCardProjectName, failures);

    const std::filesystem::path projectFolder = project.Folder();
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        if (step)
            step(pictures[index], index + 1, total);
        CopyPicture(projectFolder, pictures[index], folder, failures);
    }
    // Names that could point outside either folder, or overwrite the project just copied, are
    // never copied.
    for (const auto& page : project.Pages()) {
        if (page->PictureFile().empty())
            failures.push_back({"página \"" + page->Name() + "\"", "no tiene imagen"});
        else if (!IsPlainFileName(page->PictureFile()))
            failures.push_back({page->PictureFile(), "no es un nombre de archivo sin carpeta"});
        else if (IsCardProjectName(page->PictureFile()))
            failures.push_back({page->PictureFile(), "tiene el nombre del proyecto en la tarjeta"});
    }
    return failures;
}

}  // namespace vistrel
