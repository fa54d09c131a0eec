#pragma once

#include "mapper/project/page.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vistrel {

enum class Orientation { Horizontal, Vertical };

/// A map project: installation, initial page, orientation and the ordered pages, plus the state
/// last written to or read from the file, against which changes are detected.
class Project {
public:
    Project() = default;
    Project(Project&&) noexcept = default;
    Project& operator=(Project&&) noexcept = default;
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    /// Full path of the project file; empty until first saved.
    const std::filesystem::path& FilePath() const { return filePath_; }
    void SetFilePath(std::filesystem::path path) { filePath_ = std::move(path); }
    /// The folder picture files are read from: the project file's folder, or the current
    /// folder before the project has a file.
    std::filesystem::path Folder() const;

    const std::string& Installation() const { return installation_; }
    void SetInstallation(std::string name) { installation_ = std::move(name); }
    /// May be empty or name a page that no longer exists.
    const std::string& InitialPage() const { return initialPage_; }
    void SetInitialPage(std::string name) { initialPage_ = std::move(name); }
    /// How the handheld holds its screen while it shows the pages.
    Orientation ScreenOrientation() const { return orientation_; }
    void SetScreenOrientation(Orientation orientation) { orientation_ = orientation; }

    const std::vector<std::unique_ptr<Page>>& Pages() const { return pages_; }
    std::size_t PageCount() const { return pages_.size(); }
    Page& PageAt(std::size_t index) { return *pages_.at(index); }
    const Page& PageAt(std::size_t index) const { return *pages_.at(index); }

    /// Deletes every page, empties file path, installation and initial page, makes the project
    /// horizontal and forgets the saved state.
    void Clear();
    /// Deep copy of everything but the saved state (pictures are shared, they are never changed
    /// in place).
    Project Copy() const;
    /// Compares file path, installation, initial page, orientation and the pages' names, picture
    /// files, functions and regions; picture sizes are not compared.
    bool Equals(const Project& other) const;
    /// True when nothing was saved yet or something changed since.
    bool IsModified() const;
    /// Remembers the current state as the stored one (after every successful read and write).
    void MarkSaved();
    /// No installation name, no file path and no page.
    bool IsEmpty() const;

    /// The first page of that name (byte for byte), or nullptr.
    Page* FindPage(const std::string& name);
    const Page* FindPage(const std::string& name) const;
    std::vector<std::string> PageNames() const;
    /// The project takes the page and appends it.
    Page& AddPage(std::unique_ptr<Page> page);
    /// Index of the first page of that name, or nothing.
    std::optional<std::size_t> IndexOfPage(const std::string& name) const;
    /// Puts the page at that index (past the end: appends); later pages move down by one.
    Page& InsertPage(std::size_t index, std::unique_ptr<Page> page);
    /// Takes the page at that index out of the list and hands it back (nullptr past the end);
    /// the initial page is left alone.
    std::unique_ptr<Page> TakePage(std::size_t index);

    /// Each page's picture file name, in page order, once each, leaving out names that are not
    /// bare file names (IsPlainFileName) and the card's project name (IsCardProjectName): the
    /// only files the transfer and the copy may touch.
    std::vector<std::string> PictureFiles() const;

private:
    std::filesystem::path filePath_;
    std::string installation_;
    std::string initialPage_;
    Orientation orientation_ = Orientation::Horizontal;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unique_ptr<Project> savedCopy_;
};

}  // namespace vistrel
