/*
 * Keeps a page's zoom and scroll state and converts between window pixels and editing units with
 * it. SetPicture and SetZoom change the zoom, and Rescaled then derives the edit area and the
 * whole-number magnification that the scroll limits and the conversions read. SetZoom and
 * SetClientSize end in ScrollTo, which clamps to the current content size, so rescaling has to
 * come before scrolling.
 */
#include "mapper/editing/viewport.h"

#include <algorithm>
#include <cmath>

namespace vistrel {
namespace {

// Zoom values are compared with some slack: a fitted scale of 0.5 is the 50 % step.
constexpr double SameZoom = 1e-9;

int TruncatedSize(int size, double scale)
{
    const double scaled = std::trunc(static_cast<double>(size) * scale);
    return scaled > 0 ? static_cast<int>(scaled) : 0;
}

}  // namespace

const std::vector<double>& Viewport::ZoomSteps()
{
    // Above 100 % only whole numbers: every picture pixel the same square on screen.
    static const std::vector<double> steps = {1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3,
                                              1.0,     2.0,     3.0,     4.0,     6.0,     8.0};
    return steps;
}

int FloorDivide(int value, int divisor)
{
    const int quotient = value / divisor;
    // C++ division truncates toward zero, so a remainder with operands of opposite sign needs one
    // less: -1 / 4 gives 0 and becomes -1, while -8 / 4 stays -2. Without this, window pixels just
    // left of the picture would map to unit 0.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

int PicturePixel(int editCoordinate, double editScale)
{
    return RoundHalfUp(editCoordinate / editScale);
}

void Viewport::SetPicture(int width, int height, double fitScale)
{
    pictureWidth_ = std::max(width, 0);
    pictureHeight_ = std::max(height, 0);
    // A fitted scale outside (0, 1] falls back to 1, which keeps EditScale() above zero for the
    // divisions by it.
    fitScale_ = fitScale > 0 && fitScale <= 1.0 ? fitScale : 1.0;
    zoom_ = fitScale_;
    scrollX_ = 0;
    scrollY_ = 0;
    Rescaled();
}

void Viewport::SetClientSize(int width, int height)
{
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
    ScrollTo(scrollX_, scrollY_);
}

void Viewport::Rescaled()
{
    const double scale = EditScale();
    area_ = {TruncatedSize(pictureWidth_, scale), TruncatedSize(pictureHeight_, scale)};
    magnification_ = zoom_ < 1.0 ? 1 : static_cast<int>(std::lround(zoom_));
}

void Viewport::SetZoom(double zoom, int anchorX, int anchorY)
{
    const double smallest = std::min(fitScale_, ZoomSteps().front());
    zoom = std::clamp(zoom, smallest, LargestZoom);
    if (zoom >= 1.0)
        zoom = std::round(zoom);
    // Snapping to the exact fitted value matters because IsFitted() compares with ==.
    if (std::abs(zoom - fitScale_) < SameZoom)
        zoom = fitScale_;
    // The picture point under the anchor, in picture pixels, stays under it.
    const double pointX = (anchorX + scrollX_) / (magnification_ * EditScale());
    const double pointY = (anchorY + scrollY_) / (magnification_ * EditScale());
    // The anchored point had to be computed with the old scale and scroll, before this assignment.
    // Going from zoom 1 to 2 at scroll 0 with anchor 100, the point is 100 and the new scroll 2 *
    // 100 - 100 = 100.
    zoom_ = zoom;
    Rescaled();
    const double windowPerPicture = magnification_ * EditScale();
    ScrollTo(static_cast<int>(std::lround(pointX * windowPerPicture)) - anchorX,
             static_cast<int>(std::lround(pointY * windowPerPicture)) - anchorY);
}

double Viewport::ZoomedIn() const
{
    double next = LargestZoom;
    if (fitScale_ > zoom_ + SameZoom)
        next = fitScale_;
    // Picks the nearest step above the zoom, the fitted scale included: with a fit of 0.4 and a
    // zoom of 1/3 the result is 0.4, not 1/2.
    for (double step : ZoomSteps())
        if (step > zoom_ + SameZoom && step < next)
            next = step;
    return std::max(next, zoom_);
}

double Viewport::ZoomedOut() const
{
    double next = std::min(fitScale_, ZoomSteps().front());
    if (fitScale_ < zoom_ - SameZoom)
        next = fitScale_;
    for (double step : ZoomSteps())
        if (step < zoom_ - SameZoom && step > next)
            next = step;
    return std::min(next, zoom_);
}

int Viewport::MaxScrollX() const
{
    return std::max(0, ContentWidth() - clientWidth_);
}

int Viewport::MaxScrollY() const
{
    return std::max(0, ContentHeight() - clientHeight_);
}

void Viewport::ScrollTo(int x, int y)
{
    // Content smaller than the window has a maximum of 0, which pins the scroll to 0.
    scrollX_ = std::clamp(x, 0, MaxScrollX());
    scrollY_ = std::clamp(y, 0, MaxScrollY());
}

int Viewport::ToEditX(int windowX) const
{
    return FloorDivide(windowX + scrollX_, magnification_);
}

int Viewport::ToEditY(int windowY) const
{
    return FloorDivide(windowY + scrollY_, magnification_);
}

WindowBox Viewport::ToWindow(const ViewRect& rect) const
{
    // Both corners are inclusive, so the far edge is the pixel before the next unit begins: at
    // magnification 4 and scroll 0, unit 2 covers pixels 8 to 11.
    return {WindowX(rect.left), WindowY(rect.top), WindowX(rect.right + 1) - 1,
            WindowY(rect.bottom + 1) - 1};
}

int Viewport::HandleMargin() const
{
    return HandleMarginPixels / magnification_;
}

}  // namespace vistrel
