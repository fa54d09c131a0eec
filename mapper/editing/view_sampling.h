#pragma once
// What the page view shows in a box of window pixels: which picture pixel each window pixel
// samples at the present zoom and scroll (one sample per editing unit, each a square of window
// pixels), where the grid lines fall, and the RGB bytes that result. The picture is shown as it
// is, or inverted under the selected regions; the grid lines are shaded into it. The view only
// hands the bytes to the toolkit.

#include "mapper/editing/viewport.h"

#include <vector>

namespace vistrel {

/// The grey around the page; under the selected regions it is shown inverted.
inline constexpr unsigned char ViewBackgroundShade = 192;
inline constexpr unsigned char InvertedViewBackgroundShade = 255 - ViewBackgroundShade;

/// Grid lines closer than this many window pixels would hide the picture; they are not drawn
/// (regions still snap to them).
inline constexpr int DensestShownGrid = 4;

/// An RGB picture read in place: three bytes a pixel, rows from the top. No bytes: a blank
/// picture of that size, shown black.
struct RgbPictureView {
    const unsigned char* bytes = nullptr;
    int width = 0;
    int height = 0;
};

/// A box of window pixels.
struct WindowSpan {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class ViewAxis { Horizontal, Vertical };

/// For `count` window pixels from `first` along the axis: the picture pixel (column or row)
/// each one shows, or -1 off the picture. `picturePixelsPerUnit` is 1 for a picture prepared
/// at the editing scale, else the inverse of the editing scale.
std::vector<int> SampledPixels(const Viewport& viewport, ViewAxis axis, int first, int count,
                               int pictureSize, double picturePixelsPerUnit);

/// For `count` window pixels from `first` along the axis: whether a grid line of `gridSize`
/// picture pixels falls on it. None when the lines would lie closer than DensestShownGrid
/// window pixels or `gridSize` is not positive.
std::vector<char> GridLineMarks(const Viewport& viewport, ViewAxis axis, int first, int count,
                                int gridSize);

/// A grid line's shade of a colour value: lighter on dark, darker on light, faint on any
/// picture.
unsigned char GridShade(unsigned char value);

/// Writes the RGB bytes of `box` (width x height x 3, rows from the top) into `out`: the
/// picture's samples, inverted when asked; the background shade (or its inverse) off the
/// picture; grid lines every `gridSize` picture pixels (0: none) shaded in.
void SamplePicture(const Viewport& viewport, const RgbPictureView& picture,
                   double picturePixelsPerUnit, const WindowSpan& box, bool inverted, int gridSize,
                   unsigned char* out);

}  // namespace vistrel
