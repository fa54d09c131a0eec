#pragma once

#include <wx/image.h>

#include <filesystem>

namespace vistrel {

/// The picture of a page: a decoded PNG or, when the file cannot be loaded, a black blank of the
/// page's fallback size. A blank holds no pixels until it is converted for drawing, so a hostile
/// stored size costs no memory, and a width or height of 0 is a valid (empty) picture.
class PagePicture {
public:
    /// Picture files larger than these are refused (treated as not loadable) before decoding.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 40LL * 1024 * 1024;

    /// A black 0 x 0 picture.
    PagePicture() = default;

    /// A black picture of the given size; negative sizes count as 0.
    static PagePicture Blank(int width, int height);

    /// Decodes a PNG file (the format follows the file name's extension, in any case).
    /// Throws ImagenException "Image not loaded" when the file is missing, unreadable, of
    /// another format, too large or not decodable.
    static PagePicture Load(const std::filesystem::path& file);
    /// Load, refusing before decoding a picture whose header announces more pixels than
    /// `pixelAllowance`: throws PictureOverBudget (an ImagenException) for it.
    static PagePicture Load(const std::filesystem::path& file, long long pixelAllowance);

    /// A black blank of the given size standing for a picture that was not decoded because the
    /// project's pictures together would pass their memory budget.
    static PagePicture LeftOutBlank(int width, int height);

    /// Load, or a blank of the fallback size when the load fails; never throws.
    static PagePicture LoadOrBlank(const std::filesystem::path& file, int fallbackWidth,
                                   int fallbackHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsBlank() const { return !image_.IsOk(); }
    /// True for a LeftOutBlank: the file may be a good picture, there was no room for it.
    bool WasLeftOut() const { return leftOut_; }

    /// A copy of trunc(scale x width) by trunc(scale x height), resampled by box averaging.
    PagePicture ScaledCopy(double scale) const;

    /// The picture as opaque RGB for a bitmap, drawn at (0, 0) at its own size. A blank becomes
    /// black pixels; an empty or oversized blank gives an invalid image (nothing to draw).
    wxImage ForDrawing() const;

private:
    explicit PagePicture(const wxImage& image);

    wxImage image_;  // invalid for a blank
    int width_ = 0;
    int height_ = 0;
    bool leftOut_ = false;
};

}  // namespace vistrel
