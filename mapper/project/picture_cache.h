#pragma once

#include "mapper/project/page_picture.h"

#include <filesystem>
#include <map>
#include <optional>

namespace vistrel {

/// The decoded pictures of one project. Each picture file is decoded once and its pixels are
/// shared by every page that names it (pictures are never changed in place). All pictures
/// together stay within a budget of decoded pixels: a picture that would pass it is not decoded,
/// and its pages get a blank marked as left out, so that a check can say why it is blank.
class PictureCache {
public:
    /// 1 GiB of decoded pixels at four bytes (RGB and alpha) each.
    static constexpr long long DefaultPixelBudget = 256LL * 1024 * 1024;

    explicit PictureCache(long long pixelBudget = DefaultPixelBudget) : budgetLeft_(pixelBudget) {}

    /// The picture of the file, decoded on first use; a blank of the fallback size when it cannot
    /// be loaded, a left-out blank of that size when there is no room left for it.
    PagePicture LoadOrBlank(const std::filesystem::path& file, int fallbackWidth,
                            int fallbackHeight);

private:
    enum class Refusal { NotLoadable, LeftOut };
    struct Entry {
        std::optional<PagePicture> picture;  // empty when refused
        Refusal refusal = Refusal::NotLoadable;
    };

    long long budgetLeft_;
    std::map<std::filesystem::path, Entry> entries_;
};

}  // namespace vistrel
