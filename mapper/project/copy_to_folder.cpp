#include "mapper/project/copy_to_folder.h"

#include "mapper/project/plain_file_name.h"

#include "suite/atomic_file.h"
#include "suite/file_in_folder.h"

#include <cstdint>
#include <functional>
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

// A card pulled out or full mid-copy must not leave a cut file that the handheld reads; a link
// left in the card folder must not send the copy anywhere else.
void CopyOne(suite::OpenFile source, const std::filesystem::path& to,
             const std::function<void()>& piece)
{
    suite::CopyIntoHandedOnFolder(source, to, [&](std::uint64_t) { piece(); });
}

// Tells how far the copying is and stops it on cancel, before each copy and after each piece.
std::function<void()> Step(const std::string& file, std::size_t done, std::size_t total,
                           suite::CancelToken& cancel, suite::ProgressSink& progress)
{
    return [&file, done, total, &cancel, &progress] {
        if (cancel.IsCancelled())
            throw suite::OperationCancelled();
        progress.Report({"Copiando " + file + " (" + std::to_string(done + 1) + " de " +
                             std::to_string(total) + ")",
                         done, total});
    };
}

}  // namespace

std::vector<CopyFailure> CopyToFolder(const Project& project, const std::filesystem::path& folder,
                                      suite::CancelToken& cancel, suite::ProgressSink& progress)
{
    std::vector<CopyFailure> failures;
    // Names that could point outside either folder, or overwrite the project on the card, are
    // never copied.
    for (const auto& page : project.Pages()) {
        if (page->PictureFile().empty())
            failures.push_back({"página \"" + page->Name() + "\"", "no tiene imagen"});
        else if (!IsPlainFileName(page->PictureFile()))
            failures.push_back({page->PictureFile(), "no es un nombre de archivo sin carpeta"});
        else if (IsCardProjectName(page->PictureFile()))
            failures.push_back({page->PictureFile(), "tiene el nombre del proyecto en la tarjeta"});
    }

    const std::vector<std::string> pictures = project.PictureFiles();
    const std::size_t total = pictures.size() + 1;
    const std::filesystem::path projectFolder = project.Folder();
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const std::function<void()> told = Step(pictures[index], index, total, cancel, progress);
        told();
        try {
            // Read through the file opened in the project folder, never through a link.
            CopyOne(suite::OpenFileInFolder(projectFolder, pictures[index]),
                    folder / pictures[index], told);
        } catch (const std::system_error& failure) {
            failures.push_back({pictures[index], FailureReason(failure)});
        }
    }

    if (!failures.empty()) {
        failures.push_back({CardProjectName, "no se copió porque faltan imágenes en la tarjeta"});
        return failures;
    }
    const std::string cardName = CardProjectName;
    const std::function<void()> told = Step(cardName, total - 1, total, cancel, progress);
    told();
    try {
        CopyOne(suite::OpenRegularFile(project.FilePath()), folder / CardProjectName, told);
    } catch (const std::system_error& failure) {
        failures.push_back({CardProjectName, FailureReason(failure)});
        return failures;
    }
    // The last word is the whole copy done, not the start of its last file.
    progress.Report({"Copiando " + cardName + " (" + std::to_string(total) + " de " +
                         std::to_string(total) + ")",
                     total, total});
    return failures;
}

}  // namespace vistrel
