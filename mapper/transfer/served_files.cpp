#include "mapper/transfer/served_files.h"

#include <algorithm>
#include <utility>

namespace vistrel {

namespace {

// A page picture is a bare file name; a project edited by hand could still name a path, and
// that must not let a device read outside the project folder.
bool StaysInFolder(const std::filesystem::path& name)
{
    if (name.empty() || name.has_root_name() || name.has_root_directory()) {
        return false;
    }
    return std::none_of(name.begin(), name.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

ServedFiles::ServedFiles(std::filesystem::path projectFolder, std::set<std::string> pictureNames)
    : folder_(std::move(projectFolder)), names_(std::move(pictureNames))
{}

std::optional<std::filesystem::path> ServedFiles::Find(const std::string& requested) const
{
    if (!names_.contains(requested)) {
        return std::nullopt;
    }
    const std::filesystem::path name(requested);
    if (!StaysInFolder(name)) {
        return std::nullopt;
    }
    return folder_ / name;
}

}  // namespace vistrel
