// Any bytes as a page picture file, loaded through the project's picture cache with a small
// budget. Nothing may crash or allocate beyond what the budget allows (run with
// -malloc_limit_mb, see the README); anything refused gives a blank of the page's stored size.
#include "fuzz/fuzz_scratch.h"
#include "mapper/project/picture_cache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// 4 Mi pixels: at most 16 MB of decoded pixels (RGB and alpha) per picture.
constexpr long long BudgetPixels = 4LL * 1024 * 1024;
constexpr int StoredWidth = 5;
constexpr int StoredHeight = 7;

// A folder of this process's own, removed when the fuzzer ends.
std::filesystem::path PictureFile()
{
    static const ScratchFolder folder("vistrel-picture-fuzz-");
    return folder.Path() / "pagina.png";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(PictureFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(static_cast<bool>(out.flush()));
    }
    vistrel::PictureCache pictures(BudgetPixels);
    const vistrel::PagePicture picture =
        pictures.LoadOrBlank(PictureFile(), StoredWidth, StoredHeight);
    if (picture.IsBlank()) {
        Require(picture.Width() == StoredWidth && picture.Height() == StoredHeight);
    } else {
        Require(picture.Width() > 0 && picture.Height() > 0);
        Require(static_cast<long long>(picture.Width()) * picture.Height() <= BudgetPixels);
        Require(!picture.WasLeftOut());
    }
    // A second page naming the same file gets the same picture without decoding it again.
    const vistrel::PagePicture again = pictures.LoadOrBlank(PictureFile(), 1, 1);
    Require(again.IsBlank() == picture.IsBlank());
    if (!picture.IsBlank())
        Require(again.Width() == picture.Width() && again.Height() == picture.Height());

    // What the page view does with it: scaled for the zoom and converted for drawing.
    const vistrel::PagePicture half = picture.ScaledCopy(0.5);
    Require(half.Width() == picture.Width() / 2 && half.Height() == picture.Height() / 2);
    const vistrel::RgbPixels drawn = picture.ForDrawing();
    Require(drawn.IsEmpty() ||
            drawn.bytes.size() == static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
    return 0;
}
