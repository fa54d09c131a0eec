/*
 * Fills a box of window pixels, three bytes each, with samples of a picture and an optional grid.
 * Each axis is worked out first as a table: the picture pixel behind every window column or row,
 * and which of them carry a grid line. SamplePicture then combines the tables, so the viewport is
 * not consulted for each pixel. A negative table entry means there is no picture there, and the
 * background shows.
 */
#include "mapper/editing/view_sampling.h"

#include "mapper/editing/region_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace vistrel {

namespace {

int EditCoordinate(const Viewport& viewport, ViewAxis axis, int window)
{
    return axis == ViewAxis::Horizontal ? viewport.ToEditX(window) : viewport.ToEditY(window);
}

int WindowCoordinate(const Viewport& viewport, ViewAxis axis, int edit)
{
    return axis == ViewAxis::Horizontal ? viewport.WindowX(edit) : viewport.WindowY(edit);
}

void ShadeGrid(unsigned char* pixel)
{
    for (int c = 0; c < 3; ++c)
        pixel[c] = GridShade(pixel[c]);
}

}  // namespace

std::vector<int> SampledPixels(const Viewport& viewport, ViewAxis axis, int first, int count,
                               int pictureSize, double picturePixelsPerUnit)
{
    const int areaSize =
        axis == ViewAxis::Horizontal ? viewport.EditArea().width : viewport.EditArea().height;
    std::vector<int> pixels(static_cast<std::size_t>(std::max(count, 0)), -1);
    if (pictureSize <= 0)
        return pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int unit = EditCoordinate(viewport, axis, first + static_cast<int>(i));
        // Truncates to the picture pixel that holds the unit: at 2.5 pixels per unit, unit 3 gives
        // 7. The cap keeps the last units inside a picture of, say, only 7 pixels, where the
        // result is 6.
        if (unit >= 0 && unit < areaSize)
            pixels[i] = std::min(static_cast<int>(unit * picturePixelsPerUnit), pictureSize - 1);
    }
    return pixels;
}

std::vector<char> GridLineMarks(const Viewport& viewport, ViewAxis axis, int first, int count,
                                int gridSize)
{
    std::vector<char> marks(static_cast<std::size_t>(std::max(count, 0)), 0);
    const double scale = viewport.EditScale();
    // Lines that would stand closer together in the window than DensestShownGrid are left out
    // altogether.
    if (marks.empty() || gridSize * scale * viewport.Magnification() < DensestShownGrid)
        return marks;
    const int last = first + count - 1;
    const int firstLine =
        static_cast<int>(std::floor(EditCoordinate(viewport, axis, first) / scale / gridSize));
    const int lastLine =
        static_cast<int>(std::ceil(EditCoordinate(viewport, axis, last) / scale / gridSize));
    for (int line = std::max(firstLine, 0); line <= lastLine; ++line) {
        // Each position comes from the line number, not from adding a rounded step, so errors do
        // not build up: grid 5 at scale 0.5 gives 0, 3, 5, 8.
        const int edit = RoundHalfUp(static_cast<double>(line) * gridSize * scale);
        const int window = WindowCoordinate(viewport, axis, edit) - first;
        if (window >= 0 && window < count)
            marks[static_cast<std::size_t>(window)] = 1;
    }
    return marks;
}

unsigned char GridShade(unsigned char value)
{
    // The shift of 56 goes towards the middle and cannot leave the byte range: 127 gives 183, 128
    // gives 72, 255 gives 199.
    return static_cast<unsigned char>(value < 128 ? value + 56 : value - 56);
}

// The caller provides `out` with room for width x height x 3 bytes of the box; rows follow each
// other without padding.
void SamplePicture(const Viewport& viewport, const RgbPictureView& picture,
                   double picturePixelsPerUnit, const WindowSpan& box, bool inverted, int gridSize,
                   unsigned char* out)
{
    const std::vector<int> columns = SampledPixels(viewport, ViewAxis::Horizontal, box.left,
                                                   box.width, picture.width, picturePixelsPerUnit);
    const std::vector<int> rows = SampledPixels(viewport, ViewAxis::Vertical, box.top, box.height,
                                                picture.height, picturePixelsPerUnit);
    const std::vector<char> gridColumns =
        GridLineMarks(viewport, ViewAxis::Horizontal, box.left, box.width, gridSize);
    const std::vector<char> gridRows =
        GridLineMarks(viewport, ViewAxis::Vertical, box.top, box.height, gridSize);

    // Row by row: copy the samples, then invert and shade only where needed, so that the
    // common case is a plain copy.
    std::vector<std::ptrdiff_t> offsets(columns.size());
    // Byte offsets within a picture row, with -1 still marking columns beside the picture.
    for (std::size_t x = 0; x < columns.size(); ++x)
        offsets[x] = columns[x] < 0 ? -1 : static_cast<std::ptrdiff_t>(columns[x]) * 3;
    std::vector<std::size_t> gridColumnList;
    // Leaving out columns beside the picture here means the row loop can shade this list without
    // testing again.
    for (std::size_t x = 0; x < gridColumns.size(); ++x)
        if (gridColumns[x] && columns[x] >= 0)
            gridColumnList.push_back(x);
    static const unsigned char Black[3] = {0, 0, 0};

    const std::size_t rowBytes = columns.size() * 3;
    const unsigned char background = inverted ? InvertedViewBackgroundShade : ViewBackgroundShade;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        unsigned char* to = out + y * rowBytes;
        const int row = rows[y];
        // The whole row is background, and the grid is not drawn on it. The background has equal
        // channels, so one memset fills it.
        if (row < 0) {
            std::memset(to, background, rowBytes);
            continue;
        }
        const unsigned char* pictureRow =
            picture.bytes ? picture.bytes + static_cast<std::size_t>(row) *
                                                static_cast<std::size_t>(picture.width) * 3
                          : nullptr;
        for (std::size_t x = 0; x < offsets.size(); ++x) {
            const std::ptrdiff_t offset = offsets[x];
            unsigned char* pixel = to + x * 3;
            if (offset < 0) {
                // Not inverted below, since the shade was already chosen for the mode.
                pixel[0] = pixel[1] = pixel[2] = background;
                continue;
            }
            // A picture without bytes reads as black, which the inversion turns to white.
            const unsigned char* sample = pictureRow ? pictureRow + offset : Black;
            pixel[0] = sample[0];
            pixel[1] = sample[1];
            pixel[2] = sample[2];
            if (inverted) {
                pixel[0] = static_cast<unsigned char>(255 - pixel[0]);
                pixel[1] = static_cast<unsigned char>(255 - pixel[1]);
                pixel[2] = static_cast<unsigned char>(255 - pixel[2]);
            }
        }
        // Either the whole row is shaded or only the grid columns, so a crossing is shaded once. A
        // second pass would take 100 to 156 and back to 100, leaving a gap in the lines.
        if (gridRows[y]) {
            for (std::size_t x = 0; x < offsets.size(); ++x)
                if (offsets[x] >= 0)
                    ShadeGrid(to + x * 3);
        } else {
            for (std::size_t x : gridColumnList)
                ShadeGrid(to + x * 3);
        }
    }
}

}  // namespace vistrel
