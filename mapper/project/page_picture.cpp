#include "mapper/project/page_picture.h"

#include "mapper/project/picture_error.h"

#include "suite/regular_file.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

namespace vistrel {
namespace {

constexpr std::uintmax_t MaxFileBytes = 256ULL * 1024 * 1024;

// Checked on every load: wxWidgets drops its handlers when it shuts down and may be started again.
void EnsurePngHandler()
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

bool HasPngExtension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

std::uint32_t BigEndian32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The size is read from the PNG header before decoding, so that a small file announcing a huge
// picture cannot make the decoder allocate gigabytes. Returns the pixel count, or 0 when the
// header is not a PNG's or announces a picture larger than any page picture may be.
long long PngHeaderPixels(const std::string& bytes)
{
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24)
        return 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!std::equal(signature.begin(), signature.end(), data) || bytes.compare(12, 4, "IHDR") != 0)
        return 0;
    const std::uint32_t width = BigEndian32(data + 16);
    const std::uint32_t height = BigEndian32(data + 20);
    const long long pixels = static_cast<long long>(width) * height;
    const bool acceptable = width > 0 && height > 0 && width <= PagePicture::MaxSide &&
                            height <= PagePicture::MaxSide && pixels <= PagePicture::MaxPixels;
    return acceptable ? pixels : 0;
}

std::string ReadWholeFile(const std::filesystem::path& file)
{
    try {
        return suite::ReadRegularFile(file, MaxFileBytes);
    } catch (const std::system_error&) {
        throw PictureError(ImageNotLoaded);
    }
}

int TruncatedScale(int size, double scale)
{
    const double scaled = std::trunc(static_cast<double>(size) * scale);
    if (!(scaled > 0))  // also catches NaN
        return 0;
    return scaled >= PagePicture::MaxSide * 4.0 ? PagePicture::MaxSide * 4
                                                 : static_cast<int>(scaled);
}

bool WithinPixelLimit(int width, int height)
{
    return width <= PagePicture::MaxSide && height <= PagePicture::MaxSide &&
           static_cast<long long>(width) * height <= PagePicture::MaxPixels;
}

}  // namespace

struct PagePicture::Decoded {
    wxImage image;
};

PagePicture::PagePicture(std::shared_ptr<const Decoded> decoded)
    : decoded_(std::move(decoded)),
      width_(decoded_->image.GetWidth()),
      height_(decoded_->image.GetHeight())
{}

PagePicture PagePicture::Blank(int width, int height)
{
    PagePicture blank;
    blank.width_ = std::max(width, 0);
    blank.height_ = std::max(height, 0);
    return blank;
}

PagePicture PagePicture::LeftOutBlank(int width, int height)
{
    PagePicture blank = Blank(width, height);
    blank.leftOut_ = true;
    return blank;
}

PagePicture PagePicture::Load(const std::filesystem::path& file, long long pixelAllowance)
{
    if (!HasPngExtension(file))
        throw PictureError(ImageNotLoaded);
    const std::string bytes = ReadWholeFile(file);
    const long long pixels = PngHeaderPixels(bytes);
    if (pixels == 0)
        throw PictureError(ImageNotLoaded);
    if (pixels > pixelAllowance)
        throw PictureTooLargeError(ImageNotLoaded);

    EnsurePngHandler();
    wxLogNull quiet;  // a broken picture is not worth a message box; the page shows a blank
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG) || !image.IsOk() || image.GetWidth() <= 0 ||
        image.GetHeight() <= 0)
        throw PictureError(ImageNotLoaded);
    return PagePicture(std::make_shared<const Decoded>(Decoded{image}));
}

PagePicture PagePicture::ScaledCopy(double scale) const
{
    const int width = TruncatedScale(width_, scale);
    const int height = TruncatedScale(height_, scale);
    if (IsBlank() || width == 0 || height == 0 || !WithinPixelLimit(width, height))
        return Blank(width, height);
    if (width == width_ && height == height_)
        return PagePicture(decoded_);
    return PagePicture(std::make_shared<const Decoded>(
        Decoded{decoded_->image.Scale(width, height, wxIMAGE_QUALITY_BOX_AVERAGE)}));
}

RgbPixels PagePicture::ForDrawing() const
{
    RgbPixels pixels{width_, height_, {}};
    if (width_ == 0 || height_ == 0 || (IsBlank() && !WithinPixelLimit(width_, height_)))
        return pixels;
    const std::size_t size = static_cast<std::size_t>(width_) * height_ * 3;
    if (IsBlank()) {
        pixels.bytes.assign(size, 0);  // black
        return pixels;
    }
    // The colour values as stored, transparency ignored: the alpha channel and a mask colour,
    // which the decoder keeps apart from them, are simply not copied.
    const unsigned char* data = decoded_->image.GetData();
    pixels.bytes.assign(data, data + size);
    return pixels;
}

const unsigned char* PagePicture::RgbBytes() const
{
    return decoded_ ? decoded_->image.GetData() : nullptr;
}

}  // namespace vistrel
