/*
 * Holds the pages as an ordered list the project owns, and detects changes by comparing the live
 * state with a deep copy taken at the last MarkSaved. There is no changed flag, so a new stored
 * field must be added to Clear, Copy and Equals together, or it would survive a reset or change
 * unnoticed. Page names may repeat; lookups by name give the first match.
 */
#include "mapper/project/project.h"

#include "mapper/project/plain_file_name.h"

#include <algorithm>
#include <utility>

namespace vistrel {

std::filesystem::path Project::Folder() const
{
    // A bare "map.xml" has an empty parent path, which becomes ".".
    const auto folder = filePath_.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

void Project::Clear()
{
    filePath_.clear();
    installation_.clear();
    initialPage_.clear();
    orientation_ = Orientation::Horizontal;
    pages_.clear();
    savedCopy_.reset();
}

Project Project::Copy() const
{
    // The saved state stays out of the copy; otherwise each MarkSaved would nest the previous
    // saved copy inside the new one.
    Project copy;
    copy.filePath_ = filePath_;
    copy.installation_ = installation_;
    copy.initialPage_ = initialPage_;
    copy.orientation_ = orientation_;
    copy.pages_.reserve(pages_.size());
    for (const auto& page : pages_)
        copy.pages_.push_back(std::make_unique<Page>(*page));
    return copy;
}

bool Project::Equals(const Project& other) const
{
    // The page counts must match before the loop, which indexes both lists with the same i.
    if (filePath_ != other.filePath_ || installation_ != other.installation_ ||
        initialPage_ != other.initialPage_ || orientation_ != other.orientation_ ||
        pages_.size() != other.pages_.size())
        return false;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i]->SameContent(*other.pages_[i]))
            return false;
    return true;
}

bool Project::IsModified() const
{
    // Compares contents, so a change that is undone by hand makes the project unmodified again.
    return !savedCopy_ || !Equals(*savedCopy_);
}

void Project::MarkSaved()
{
    savedCopy_ = std::make_unique<Project>(Copy());
}

bool Project::IsEmpty() const
{
    return installation_.empty() && filePath_.empty() && pages_.empty();
}

Page* Project::FindPage(const std::string& name)
{
    return const_cast<Page*>(std::as_const(*this).FindPage(name));
}

const Page* Project::FindPage(const std::string& name) const
{
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [&](const auto& page) { return page->Name() == name; });
    return found == pages_.end() ? nullptr : found->get();
}

std::vector<std::string> Project::PageNames() const
{
    std::vector<std::string> names;
    names.reserve(pages_.size());
    for (const auto& page : pages_)
        names.push_back(page->Name());
    return names;
}

Page& Project::AddPage(std::unique_ptr<Page> page)
{
    pages_.push_back(std::move(page));
    return *pages_.back();
}

std::optional<std::size_t> Project::IndexOfPage(const std::string& name) const
{
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [&](const auto& page) { return page->Name() == name; });
    if (found == pages_.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - pages_.begin());
}

Page& Project::InsertPage(std::size_t index, std::unique_ptr<Page> page)
{
    // The index is clamped because an iterator past the end would be invalid: index 9 with 3 pages
    // inserts at 3.
    const auto at =
        pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(std::min(index, pages_.size())),
                      std::move(page));
    return **at;
}

std::unique_ptr<Page> Project::TakePage(std::size_t index)
{
    if (index >= pages_.size())
        return nullptr;
    // Moving leaves a null pointer in the list, so the slot is erased at once; the other methods
    // dereference every entry.
    auto page = std::move(pages_[index]);
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    return page;
}

std::vector<std::string> Project::PictureFiles() const
{
    std::vector<std::string> files;
    // The linear search keeps page order, which a sorted set would lose. Names are compared byte
    // for byte, so "A.png" and "a.png" are both listed.
    for (const auto& page : pages_)
        if (IsPlainFileName(page->PictureFile()) && !IsCardProjectName(page->PictureFile()) &&
            std::find(files.begin(), files.end(), page->PictureFile()) == files.end())
            files.push_back(page->PictureFile());
    return files;
}

}  // namespace vistrel
