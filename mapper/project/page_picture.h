#pragma once
// The picture of a page. The decoder and the resampler stay inside page_picture.cpp: users of
// the model (vistrel-cli, the fuzzers, the page view) see sizes and colour values only.

#include <filesystem>
#include <memory>
#include <vector>

namespace vistrel {

/// A picture's colour values as the page view draws them: opaque, three bytes (red, green,
/// blue) per pixel, row after row from the top. No bytes when there is nothing to draw.
struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;

    bool IsEmpty() const { return bytes.empty(); }
};

/// The picture of a page: a decoded PNG or, when the file cannot be loaded, a black blank of the
/// page's fallback size. A blank holds no pixels until it is converted for drawing, so a hostile
/// stored size costs no memory, and a width or height of 0 is a valid (empty) picture. Copies
/// share the decoded pixels, which are never changed in place.
class PagePicture {
public:
    /// Picture files larger than these are refused (treated as not loadable) before decoding.
    static constexpr int MaxSide = 16384;
    static constexpr long long MaxPixels = 40LL * 1024 * 1024;

    /// A black 0 x 0 picture.
    PagePicture() = default;

    /// A black picture of the given size; negative sizes count as 0.
    static PagePicture Blank(int width, int height);

    /// A black blank of the given size standing for a picture that was not decoded because the
    /// project's pictures together would pass their memory budget.
    static PagePicture LeftOutBlank(int width, int height);

    /// Decodes a PNG file (the format follows the file name's extension, in any case). Throws
    /// PictureError "Image not loaded" when the file is missing, unreadable, of another format,
    /// too large or not decodable, and PictureTooLargeError (a PictureError) before decoding a
    /// picture whose header announces more pixels than `pixelAllowance`.
    static PagePicture Load(const std::filesystem::path& file,
                            long long pixelAllowance = MaxPixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsBlank() const { return !decoded_; }
    /// True for a LeftOutBlank: the file may be a good picture, there was no room for it.
    bool WasLeftOut() const { return leftOut_; }

    /// A copy of trunc(scale x width) by trunc(scale x height), resampled by box averaging.
    PagePicture ScaledCopy(double scale) const;

    /// The picture drawn at (0, 0) at its own size, transparency ignored. A blank gives black
    /// pixels; an empty or oversized blank gives no bytes (nothing to draw).
    RgbPixels ForDrawing() const;
    /// The decoded colour values in place, laid out as ForDrawing gives them, or nullptr for a
    /// blank. They live as long as this picture or a copy of it (a zoomed view reads them).
    const unsigned char* RgbBytes() const;

private:
    struct Decoded;  // the decoder's image, defined where it is decoded
    explicit PagePicture(std::shared_ptr<const Decoded> decoded);

    std::shared_ptr<const Decoded> decoded_;  // empty for a blank
    int width_ = 0;
    int height_ = 0;
    bool leftOut_ = false;
};

}  // namespace vistrel
