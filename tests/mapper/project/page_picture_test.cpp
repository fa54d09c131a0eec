/*
 * Checks how page pictures are decoded, scaled and drawn, and how a cache shares them between
 * pages. Images are built in memory, turned into PNG bytes, written to a temporary folder and read
 * back. PagePicture::Load reports an unusable file by throwing, while Page::SetPicture and
 * PictureCache::LoadOrBlank answer with a blank of the size they were given, so the tests look at
 * both paths. Damaged files are made by editing the bytes of a good PNG. The last test measures
 * memory in a child process and needs fork, exec and wait4.
 */
#include "mapper/project/page.h"
#include "mapper/project/picture_cache.h"
#include "mapper/project/picture_error.h"
#include "mapper/project/project.h"
#include "mapper/project/project_findings.h"
#include "tests/mapper/project/test_support.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <array>
#include <random>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vistrel {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// wxImage can write a PNG only once a PNG handler is registered, so that has to happen before this
// is called. A failed save is reported, but the test goes on with whatever bytes there are.
std::string PngBytes(const wxImage& image)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxImage Solid(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

// The red, green and blue values of one drawn pixel.
std::array<int, 3> ColourAt(const RgbPixels& pixels, int x, int y)
{
    // Rows follow one another without padding, three bytes a pixel: in a picture 199 wide, pixel
    // (100, 30) starts at byte (30 * 199 + 100) * 3 = 18210. The cast comes first so that the
    // product is not computed in int.
    const std::size_t at = (static_cast<std::size_t>(y) * pixels.width + x) * 3;
    return {pixels.bytes.at(at), pixels.bytes.at(at + 1), pixels.bytes.at(at + 2)};
}

// Overwrites the width and height in the header; the header's checksum is fixed as well, so the
// decoder would believe it.
std::string WithHeaderSize(std::string png, std::uint32_t width, std::uint32_t height)
{
    // A PNG starts with 8 signature bytes, then the header chunk's length and type, 4 bytes each,
    // so the width is at 16 to 19 and the height at 20 to 23. Both are stored high byte first:
    // 100000 becomes 00 01 86 A0. The string must hold at least the 33 bytes up to the end of that
    // chunk.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    // A chunk's checksum covers its type and its 13 data bytes, here 12 to 28, but not the length
    // before them.
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(png[i]);
        // This is the CRC-32 worked out bit by bit, lowest bit first. The subtraction gives a mask
        // of all ones when the low bit is set and zero otherwise, so the polynomial is applied
        // without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

TEST(PagePicture, LoadsAPngWhateverTheCaseOfItsExtension)
{
    TempFolder folder;
    // Width and height differ, so a mix-up of the two would show.
    WriteFileBytes(folder / "FOTO.PNG", PngBytes(Solid(7, 5, 1, 2, 3)));
    const PagePicture picture = PagePicture::Load(folder / "FOTO.PNG");
    EXPECT_FALSE(picture.IsBlank());
    EXPECT_EQ(picture.Width(), 7);
    EXPECT_EQ(picture.Height(), 5);
}

TEST(PagePicture, SetPictureFallsBackToABlackBlankOfTheFallbackSize)
{
    TempFolder folder;
    WriteFileBytes(folder / "roto.png", "not a picture");
    Page page("P");
    // SetPicture does not throw for a file it cannot decode. The page keeps the file name, so the
    // project still says which picture was meant.
    page.SetPicture(DialogPictureWidth, DialogPictureHeight, "roto.png", folder.Path());
    EXPECT_TRUE(page.Picture().IsBlank());
    EXPECT_EQ(page.Picture().Width(), 400);
    EXPECT_EQ(page.Picture().Height(), 200);
    EXPECT_EQ(page.PictureFile(), "roto.png");
    const RgbPixels drawn = page.Picture().ForDrawing();
    ASSERT_FALSE(drawn.IsEmpty());
    EXPECT_EQ(drawn.width, 400);
    EXPECT_EQ(drawn.height, 200);
    EXPECT_EQ(drawn.bytes, std::vector<unsigned char>(400 * 200 * 3, 0)) << "a blank is black";

    // The fallback size is kept beside the loaded picture's own 30 x 10.
    WriteFileBytes(folder / "bien.png", PngBytes(Solid(30, 10, 9, 9, 9)));
    page.SetPicture(400, 200, "bien.png", folder.Path());
    EXPECT_EQ(page.Picture().Width(), 30) << "a loaded picture has its own size";
    EXPECT_EQ(page.FallbackWidth(), 400);
}

TEST(PagePicture, UnloadablePicturesThrowImageNotLoaded)
{
    TempFolder folder;
    const std::string good = PngBytes(Solid(8, 8, 50, 60, 70));
    std::string badChecksum = good;
    // Byte 30 lies within the header's checksum, at 29 to 32, so the announced size stays right
    // and only the checksum is wrong.
    badChecksum[30] ^= 0x55;
    std::filesystem::create_directory(folder / "carpeta.png");
    // The bytes are a good PNG, so it is the extension alone that makes Load refuse this file.
    WriteFileBytes(folder / "bien.jpg", good);

    // The first 33 bytes are the signature and the header chunk. The end chunk takes 12 bytes, so
    // cutting 20 also damages the chunk before it. In the rows with a forged size the checksum
    // matches, so it cannot be the checksum that gets them refused; 16000 x 16000 would need 768
    // MB at three bytes a pixel.
    const std::pair<const char*, std::string> hostile[] = {
        {"empty", ""},
        {"garbage", "\x01\x02 garbage bytes that are no picture at all"},
        {"signature only", good.substr(0, 8)},
        {"header only", good.substr(0, 33)},
        {"truncated data", good.substr(0, good.size() - 20)},
        {"bad header checksum", badChecksum},
        {"announces 100000 x 100000", WithHeaderSize(good, 100000, 100000)},
        {"announces 16000 x 16000", WithHeaderSize(good, 16000, 16000)},
        {"announces 0 x 8", WithHeaderSize(good, 0, 8)},
        {"announces 2^31 x 1", WithHeaderSize(good, 0x80000000u, 1)},
    };
    for (const auto& [what, bytes] : hostile) {
        WriteFileBytes(folder / "x.png", bytes);
        try {
            // The failure on the next line is reached only when Load returns. An exception of
            // another type is not caught here and fails the test.
            PagePicture::Load(folder / "x.png");
            ADD_FAILURE() << what << " loaded";
        } catch (const PictureError& error) {
            EXPECT_STREQ(error.what(), "Image not loaded") << what;
        }
        // Each case writes to the same path, so each gets a new cache; one that lived on could
        // answer from an earlier case.
        const PagePicture blank = PictureCache().LoadOrBlank(folder / "x.png", 11, 13);
        EXPECT_TRUE(blank.IsBlank()) << what;
        EXPECT_EQ(blank.Width(), 11) << what;
    }
    EXPECT_THROW(PagePicture::Load(folder / "falta.png"), PictureError);
    EXPECT_THROW(PagePicture::Load(folder / "carpeta.png"), PictureError);
    EXPECT_THROW(PagePicture::Load(folder / "bien.jpg"), PictureError)
        << "only PNG pictures are read";
}

TEST(PagePicture, DamagedPngBytesNeverCrash)
{
    TempFolder folder;
    const std::string good = PngBytes(Solid(40, 30, 200, 100, 0));
    // The fixed seed gives the same damage in each run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int c = 0; c < changes; ++c)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        // Every third round also cuts the file to a random length, from nothing up to one byte
        // short of the whole.
        if (round % 3 == 0)
            bytes.resize(random() % bytes.size());
        WriteFileBytes(folder / "x.png", bytes);
        const PagePicture picture = PictureCache().LoadOrBlank(folder / "x.png", 5, 6);
        // Some damage still leaves a readable picture, so both outcomes are accepted: a blank with
        // the fallback width 5, or a loaded picture with a real width.
        EXPECT_TRUE(picture.IsBlank() ? picture.Width() == 5 : picture.Width() > 0) << round;
        // Widened before the multiplication, as two large sizes could overflow an int and slip
        // under the limit.
        EXPECT_LE(static_cast<long long>(picture.Width()) * picture.Height(),
                  PagePicture::MaxPixels);
    }
}

TEST(PagePicture, ScaledCopyHasTheTruncatedSizeAndAveragesBoxes)
{
    // Four different greys whose mean is (0 + 100 + 200 + 40) / 4 = 85. Picking a single source
    // pixel would give one of the four values instead, all far outside the tolerance of 1.
    wxImage image(2, 2);
    image.SetRGB(0, 0, 0, 0, 0);
    image.SetRGB(1, 0, 100, 100, 100);
    image.SetRGB(0, 1, 200, 200, 200);
    image.SetRGB(1, 1, 40, 40, 40);
    TempFolder folder;
    WriteFileBytes(folder / "cuatro.png", PngBytes(image));
    const PagePicture picture = PagePicture::Load(folder / "cuatro.png");

    const PagePicture half = picture.ScaledCopy(0.5);
    ASSERT_EQ(half.Width(), 1);
    ASSERT_EQ(half.Height(), 1);
    EXPECT_NEAR(ColourAt(half.ForDrawing(), 0, 0)[0], 85, 1);

    // With these sizes truncating and rounding differ: rounding 199.8 and 60.6 would give 200 and
    // 61.
    WriteFileBytes(folder / "ancha.png", PngBytes(Solid(333, 101, 10, 20, 30)));
    const PagePicture wide = PagePicture::Load(folder / "ancha.png");
    const PagePicture scaled = wide.ScaledCopy(0.6);
    EXPECT_EQ(scaled.Width(), 199);  // trunc(199.8)
    EXPECT_EQ(scaled.Height(), 60);  // trunc(60.6)
    EXPECT_EQ(ColourAt(scaled.ForDrawing(), 100, 30)[1], 20);
    EXPECT_EQ(wide.ScaledCopy(1.0).Width(), 333);

    // 333 * 0.001 truncates to 0, so an empty picture is a valid result that callers have to
    // expect.
    const PagePicture tiny = wide.ScaledCopy(0.001);
    EXPECT_EQ(tiny.Width(), 0);
    EXPECT_TRUE(tiny.ForDrawing().IsEmpty()) << "nothing to draw, and no stop";
    // Negative and NaN factors give size 0 as well. They must be caught before the conversion to
    // int, which C++ leaves undefined for NaN.
    EXPECT_EQ(wide.ScaledCopy(-1.0).Width(), 0);
    EXPECT_EQ(wide.ScaledCopy(std::nan("")).Height(), 0);
}

TEST(PagePicture, BlanksOfAnySizeScaleAndDrawWithoutStopping)
{
    const PagePicture blank = PagePicture::Blank(400, 200);
    const PagePicture scaled = blank.ScaledCopy(0.75);
    EXPECT_TRUE(scaled.IsBlank());
    EXPECT_EQ(scaled.Width(), 300);
    EXPECT_EQ(scaled.Height(), 150);

    // The last size fits an int on each side, but its 4 * 10^18 pixels do not and could never be
    // allocated, so drawing has to answer with empty pixels before it reserves memory.
    const std::pair<int, int> sizes[] = {
        {0, 0}, {0, 200}, {400, 0}, {-3, 5}, {2000000000, 2000000000}};
    for (const auto& [width, height] : sizes) {
        const PagePicture odd = PagePicture::Blank(width, height);
        EXPECT_TRUE(odd.ForDrawing().IsEmpty()) << width << " x " << height;
        // Only the sign is checked: a blank made with width -3 must not pass a negative width on
        // to its scaled copy.
        EXPECT_GE(odd.ScaledCopy(0.5).Width(), 0);
    }
}

TEST(PagePicture, DrawingIgnoresTransparency)
{
    wxImage image = Solid(3, 3, 10, 200, 30);
    image.InitAlpha();
    // InitAlpha leaves the pixels opaque; this makes the middle one fully transparent. Its stored
    // colour must come out unchanged, not blended with a background.
    image.SetAlpha(1, 1, 0);
    TempFolder folder;
    WriteFileBytes(folder / "alfa.png", PngBytes(image));
    const RgbPixels drawn = PagePicture::Load(folder / "alfa.png").ForDrawing();
    EXPECT_EQ(drawn.bytes.size(), 3u * 3 * 3) << "three bytes a pixel, no alpha";
    EXPECT_EQ(ColourAt(drawn, 1, 1), (std::array<int, 3>{10, 200, 30}));
}

}  // namespace
}  // namespace vistrel

namespace vistrel {
namespace {

TEST(PictureCache, DecodesEachFileOnceAndKeepsAllPicturesWithinTheBudget)
{
    TempFolder folder;
    WriteFileBytes(folder / "a.png", PngBytes(Solid(4, 3, 10, 20, 30)));  // 12 pixels each
    WriteFileBytes(folder / "b.png", PngBytes(Solid(3, 4, 10, 20, 30)));
    WriteFileBytes(folder / "c.png", PngBytes(Solid(6, 2, 10, 20, 30)));
    WriteFileBytes(folder / "roto.png", "no es una imagen");

    // The budget counts pixels, not bytes or files: a takes 12, b brings it to 24, and c would
    // need 36.
    PictureCache pictures(30);
    Project project;
    project.SetInstallation("Casa");
    project.SetFilePath(folder / "p.xml");
    const char* files[] = {"a.png", "b.png", "a.png", "roto.png", "c.png", "b.png"};
    for (const char* file : files) {
        // The name uses the count before the page is added, so the names run from P0 to P5, while
        // the findings count pages from one: page 4 is "P3".
        auto page = std::make_unique<Page>(std::string("P") + std::to_string(project.PageCount()));
        page->SetPicture(7, 9, file, folder.Path(), pictures);
        project.AddPage(std::move(page));
    }
    // a and b fit (24 pixels); a again costs nothing; c would pass 30.
    const bool expectedLoaded[] = {true, true, true, false, false, true};
    // The last b comes after c was refused and still loads, as its pixels are already held and
    // cost nothing more.
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const PagePicture& picture = project.PageAt(i).Picture();
        EXPECT_EQ(!picture.IsBlank(), expectedLoaded[i]) << files[i];
        // The broken file and the one over the budget both end as blanks; WasLeftOut tells them
        // apart, and the findings below word them differently.
        EXPECT_EQ(picture.WasLeftOut(), std::string(files[i]) == "c.png") << files[i];
    }
    EXPECT_EQ(project.PageAt(4).Picture().Width(), 7) << "left out: a blank of the stored size";

    const std::vector<Finding> findings = FindProblems(project);
    std::vector<std::string> texts;
    for (const Finding& finding : findings)
        texts.push_back(finding.where + ": " + finding.message);
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "página 4 \"P3\": la imagen \"roto.png\" no se puede leer como PNG");
    EXPECT_EQ(
        texts[1],
        "página 5 \"P4\": la imagen \"c.png\" no se cargó: las imágenes del proyecto ocupan más "
        "memoria de la permitida");
}

TEST(PictureCache, PagesNamingOneHugePictureShareItsPixels)
{
    // 20 pages showing one 3000 x 3000 picture: decoded per page they took half a gigabyte, shared
    // they take one picture's memory. vistrel-cli reads the project in a child process whose
    // peak memory the system reports.
    TempFolder folder;
    // The last argument clears the image to black, so the file compresses well although its
    // decoded pixels are large.
    WriteFileBytes(folder / "enorme.png", PngBytes(wxImage(3000, 3000, true)));
    std::string pages;
    // Each page stores a size of 1 x 1, so any large use of memory comes from decoded pixels and
    // not from blanks.
    for (int p = 0; p < 20; ++p)
        pages += "<pagina nombre=\"P" + std::to_string(p) +
                 "\" imagen=\"enorme.png\" ancho=\"1\" alto=\"1\"/>\n";
    WriteFileBytes(folder / "p.xml",
                   "<qremoto versionFormato=\"12.10\" instalacion=\"Casa\"><paginas>\n" + pages +
                       "</paginas></qremoto>\n");

    // The measurement needs its own process, since a peak in this one would include whatever
    // earlier tests used.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The report is discarded, as only the exit status and the memory count. If the program
        // cannot be started the child exits with 127, which fails the status check below.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(VISTREL_CLI, VISTREL_CLI, "check", (folder / "p.xml").c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 collects the child and its resource usage in one call, so the figures belong to this
    // child alone.
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    // The exit status has a meaning only after a normal exit, so a child ended by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "every page shows the picture; nothing to report";
    // Linux gives ru_maxrss in kilobytes, so this yields megabytes. The limit of 250 leaves the
    // program ample room beside one picture but is less than half of what twenty would take.
    const long peakMegabytes = usage.ru_maxrss / 1024;
    EXPECT_LT(peakMegabytes, 250) << "one decoded picture is 27 MB; twenty are 540 MB";
}

}  // namespace
}  // namespace vistrel
