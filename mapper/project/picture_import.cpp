#include "picture_import.h"

#include "atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vistrel {

PictureImport PlanPictureImport(const std::filesystem::path& chosen, const std::filesystem::path& folder)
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
    std::error_code error;
    if (!std::filesystem::is_regular_file(chosen, error))
        throw std::runtime_error(chosen.string() + ": no es un archivo");
    const std::uintmax_t size = std::filesystem::file_size(chosen, error);
    std::ifstream in(chosen, std::ios::binary);
    if (error || !in)
        throw std::runtime_error(chosen.string() + ": " + std::strerror(errno));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error(chosen.string() + ": no se pudo leer");
    suite::WriteFileAtomically(plan.target, bytes);
}

}  // namespace vistrel
