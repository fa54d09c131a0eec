#include "copy_to_folder.h"

#include "plain_file_name.h"
#include "suite/file_in_folder.h"

#include <fstream>
#include <functional>
#include <system_error>
#include <vector>

namespace vistrel {
namespace {

using OpenSource = std::function<suite::ReadOnlyFile()>;

std::string OpenFailureReason(const std::system_error& error)
{
    if (error.code() == std::errc::too_many_symbolic_link_levels)
        return "es un enlace simbólico: solo se copian archivos que están en la carpeta del proyecto";
    if (error.code() == std::errc::invalid_argument)
        return "no es un archivo normal";
    return error.code().message();
}

void CopyOne(const OpenSource& open, const std::filesystem::path& from, const std::filesystem::path& to,
             const std::string& name, std::vector<CopyFailure>& failures)
{
    std::error_code error;
    if (std::filesystem::equivalent(from, to, error))
        return;  // already there: copying a file onto itself would empty it
    try {
        suite::ReadOnlyFile source = open();
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        std::vector<char> block(64 * 1024);
        for (std::size_t got = source.Read(block.data(), block.size()); got > 0 && out;
             got = source.Read(block.data(), block.size()))
            out.write(block.data(), static_cast<std::streamsize>(got));
        if (!out.flush())
            failures.push_back({name, "no se pudo escribir en la carpeta"});
    } catch (const std::system_error& failure) {
        failures.push_back({name, OpenFailureReason(failure)});
    }
}

}  // namespace

std::vector<CopyFailure> CopyToFolder(const Proyecto& project, const std::filesystem::path& folder)
{
    std::vector<CopyFailure> failures;
    CopyOne([&] { return suite::OpenFileFollowingLinks(project.FilePath()); }, project.FilePath(),
            folder / kCardProjectName, kCardProjectName, failures);

    const std::filesystem::path projectFolder = project.Folder();
    for (const std::string& name : project.PictureFiles())
        CopyOne([&] { return suite::OpenFileInFolder(projectFolder, name); }, projectFolder / name, folder / name,
                name, failures);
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
