/*
 * Gives a test a directory of its own and reads, writes and checks files by paths relative to it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the six X in place, so the string must be writable and holds the real
        // name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantel-organizer-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        // A destructor must not throw, so errors of the removal are dropped.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two objects with one path would let the first destructor delete the folder under the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Text() const { return path_.string(); }

    void Write(const std::filesystem::path& relative, const std::string& bytes) const
    {
        std::ofstream file(path_ / relative, std::ios::binary);
        file << bytes;
    }
    std::string Read(const std::filesystem::path& relative) const
    {
        std::ifstream file(path_ / relative, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    bool Exists(const std::filesystem::path& relative) const
    {
        std::error_code ignored;
        // symlink_status does not follow a link, so a link whose target is gone still counts as
        // existing.
        return std::filesystem::exists(std::filesystem::symlink_status(path_ / relative, ignored));
    }

private:
    std::filesystem::path path_;
};
