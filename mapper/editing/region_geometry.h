#pragma once
// The rules of region editing in view pixels: which handle a press lands on, where a drag
// takes a rectangle, what the align and equal-size modes and the region keys do, and how a
// rectangle is kept on the picture. Window-free, so the page view only turns events into calls.

#include <cstdint>

namespace vistrel {

/// A rectangle in view pixels, edges included; kept with left <= right and top <= bottom.
struct ViewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

/// The rectangle spanned by any two opposite corners.
ViewRect Normalised(int x1, int y1, int x2, int y2);

/// Editing modes, in the order of the "Editar" menu.
enum class EditMode {
    Normal,
    AlignTop,
    AlignBottom,
    AlignLeft,
    AlignRight,
    EqualHeight,
    EqualWidth,
    EqualSize
};

/// Where on the selected region a press landed, which decides what a drag changes.
enum class DragKind {
    None,
    Move,
    Top,
    Bottom,
    Right,
    Left,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

/// A press this many view pixels or closer to an edge takes that edge.
inline constexpr int HandleMarginPixels = 5;
/// A rubber band narrower or lower than this is dropped.
inline constexpr int MinimumBand = 10;

/// The handle of `rect` at (x, y). Left and top win over right and bottom on a narrow region.
/// A zoomed view passes a margin of five window pixels in its own units.
DragKind HandleAt(const ViewRect& rect, int x, int y, int margin = HandleMarginPixels);

/// The target after one click in an align or equal-size mode, the selected region being the
/// reference; Normal leaves it as it is.
ViewRect AppliedMode(EditMode mode, const ViewRect& target, const ViewRect& reference);

/// The keys that act on the selected region: arrows move it, Ctrl+arrows grow it, Ctrl+Shift+
/// arrows shrink it, by one view pixel.
enum class RegionKey {
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    GrowLeft,
    GrowRight,
    GrowUp,
    GrowDown,
    ShrinkFromRight,
    ShrinkFromLeft,
    ShrinkFromBottom,
    ShrinkFromTop,
};
/// The rectangle after the key; a shrink past zero turns it over (normalised).
ViewRect AfterKey(const ViewRect& rect, RegionKey key);

/// The picture's area in view pixels: x from 0 to width - 1, y from 0 to height - 1.
struct PictureArea {
    int width = 0;
    int height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};
/// The part of `rect` that lies on the picture, or nothing when it lies wholly outside.
bool ClipToPicture(const ViewRect& rect, const PictureArea& area, ViewRect& clipped);
/// `rect` shifted back onto the picture, keeping its size where it fits (a moved region stops at
/// the edge instead of shrinking); a larger region is clipped.
ViewRect KeptOnPicture(const ViewRect& rect, const PictureArea& area);

/// The rectangle a drag gives when the pointer went from the press at (pressX, pressY) to
/// (x, y), `start` being the rectangle when the press came. Measured from the press, not step
/// by step, so an edge dragged past the opposite one swaps sides and keeps following the pointer.
/// A move keeps the size and stops at the picture's edges; a dragged edge stops at the picture's
/// edge; neither ever goes the other way, also for a region that lay past an edge already. An
/// edge drag leaves the region at least MinimumBand wide and high on the picture.
ViewRect DraggedOnPicture(const ViewRect& start, DragKind kind, int x, int y, int pressX,
                          int pressY, const PictureArea& area);

/// The rectangle after a region key, stopped at the picture's edges in the same way: a move
/// that would leave the picture does nothing, an edge stops there.
ViewRect KeyedOnPicture(const ViewRect& rect, RegionKey key, const PictureArea& area);

/// Nearest integer, halves upward (2.5 gives 3, -2.5 gives -2), limited to the int32 range.
std::int32_t RoundHalfUp(double value);

/// The scale that fits a picture of width x height into the available room: 1 when it fits,
/// else the smaller of the two ratios.
double FitScale(int width, int height, int availableWidth, int availableHeight);

}  // namespace vistrel
