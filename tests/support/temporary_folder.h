#pragma once
// A fresh folder of its own for one test under the system's temporary folder, removed with
// everything in it (also after a test took its write permission away).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace suite::test {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Text() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const
    {
        return path_ / relative;
    }

    void Write(const std::filesystem::path& relative, std::string_view bytes) const;
    std::string Read(const std::filesystem::path& relative) const;
    /// True also for a link that points nowhere.
    bool Exists(const std::filesystem::path& relative) const;
    /// How many names the folder itself holds (a file left beside a saved one shows here).
    std::size_t EntryCount() const;

private:
    std::filesystem::path path_;
};

}  // namespace suite::test
