/*
 * Changes a page's picture and regions. The picture setters record the size and file name as
 * given, even when the picture itself turns out blank, so the name is not lost. Region changes go
 * by index: one past the end is ignored, except on insertion, where it appends.
 */
#include "mapper/project/page.h"

#include "mapper/project/plain_file_name.h"

#include <algorithm>

namespace vistrel {

Page::Page(std::string name) : name_(std::move(name)) {}

void Page::SetPicture(int width, int height, const std::string& file,
                      const std::filesystem::path& folder)
{
    // This cache lives for one call, so nothing decoded here is shared with other pages.
    PictureCache pictures;
    SetPicture(width, height, file, folder, pictures);
}

void Page::SetPicture(int width, int height, const std::string& file,
                      const std::filesystem::path& folder, PictureCache& pictures)
{
    fallbackWidth_ = width;
    fallbackHeight_ = height;
    pictureFile_ = file;
    // The name is checked before joining, because an absolute path would replace the folder and
    // ".." would leave it.
    picture_ = IsPlainFileName(file) ? pictures.LoadOrBlank(folder / file, width, height)
                                     : PagePicture::Blank(width, height);
}

void Page::SetPictureBlank(int width, int height, const std::string& file)
{
    fallbackWidth_ = width;
    fallbackHeight_ = height;
    pictureFile_ = file;
    picture_ = PagePicture::Blank(width, height);
}

void Page::SetRegionRect(std::size_t index, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2)
{
    if (index < regions_.size())
        regions_[index].SetRect(x1, y1, x2, y2);
}

void Page::SetRegionFunction(std::size_t index, const Function& function)
{
    if (index < regions_.size())
        regions_[index].SetBoundFunction(function);
}

void Page::InsertRegion(std::size_t index, const Region& region)
{
    // With 3 regions, index 9 becomes 3, the end.
    regions_.insert(
        regions_.begin() + static_cast<std::ptrdiff_t>(std::min(index, regions_.size())), region);
}

void Page::RemoveRegion(std::size_t index)
{
    // Later regions move up by one, so indexes held for them become stale.
    if (index < regions_.size())
        regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Page::SameContent(const Page& other) const
{
    // Regions are compared in order, since the order decides which one is hit.
    return name_ == other.name_ && pictureFile_ == other.pictureFile_ &&
           initialFunction_ == other.initialFunction_ && regions_ == other.regions_;
}

}  // namespace vistrel
