#pragma once

#include "mapper/project/function.h"
#include "mapper/project/page_picture.h"
#include "mapper/project/picture_cache.h"
#include "mapper/project/region.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vistrel {

/// Fallback picture size of a page made or edited in the page dialog.
inline constexpr int DialogPictureWidth = 400;
inline constexpr int DialogPictureHeight = 200;

/// One screen of the map: a picture from the project folder, an initial function and regions in
/// hit-test order (the first region containing a point wins).
class Page {
public:
    explicit Page(std::string name = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Picture file name, without folder.
    const std::string& PictureFile() const { return pictureFile_; }
    int FallbackWidth() const { return fallbackWidth_; }
    int FallbackHeight() const { return fallbackHeight_; }
    const PagePicture& Picture() const { return picture_; }

    /// Sets the fallback size and picture file and loads the picture from the folder; a file that
    /// cannot be loaded (or a name that is not a bare file name) gives a black blank of the
    /// fallback size. Never throws.
    void SetPicture(int width, int height, const std::string& file,
                    const std::filesystem::path& folder);
    /// The same, taking the picture from the project's cache (decoded once for all its pages).
    void SetPicture(int width, int height, const std::string& file,
                    const std::filesystem::path& folder, PictureCache& pictures);
    /// Sets the fallback size and picture file with a blank picture, without touching the disk
    /// (a project made in memory before its pictures exist).
    void SetPictureBlank(int width, int height, const std::string& file);

    const Function& InitialFunction() const { return initialFunction_; }
    void SetInitialFunction(const Function& function) { initialFunction_ = function; }

    const std::vector<Region>& Regions() const { return regions_; }
    void AddRegion(const Region& region) { regions_.push_back(region); }
    /// Puts the region at that index, later regions move down by one; an index past the end
    /// appends.
    void InsertRegion(std::size_t index, const Region& region);
    /// An index past the end changes nothing.
    void SetRegionRect(std::size_t index, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2);
    void SetRegionFunction(std::size_t index, const Function& function);
    void RemoveRegion(std::size_t index);

    /// Compares what the file stores apart from the picture size: name, picture file, initial
    /// function and regions.
    bool SameContent(const Page& other) const;

private:
    std::string name_;
    std::string pictureFile_;
    int fallbackWidth_ = DialogPictureWidth;
    int fallbackHeight_ = DialogPictureHeight;
    PagePicture picture_ = PagePicture::Blank(DialogPictureWidth, DialogPictureHeight);
    Function initialFunction_;
    std::vector<Region> regions_;
};

}  // namespace vistrel
