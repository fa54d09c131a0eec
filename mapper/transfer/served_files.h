#pragma once
// The files a device may ask for by name: exactly the page pictures of the project, opened in
// the project folder.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace vistrel {

class ServedFiles {
public:
    ServedFiles(std::filesystem::path projectFolder, std::set<std::string> pictureNames);

    /// The file to send for a requested name, or nothing when the name may not be served: it is
    /// not exactly one of the page pictures, or it would lead out of the project folder.
    [[nodiscard]] std::optional<std::filesystem::path> Find(const std::string& requested) const;

private:
    std::filesystem::path folder_;
    std::set<std::string> names_;
};

}  // namespace vistrel
