#pragma once
// The page view's zoom and scroll position, and the mapping between the view's window pixels
// and the editing coordinates of the shown page. Below 100 % the page is edited at the zoom's
// scale (one editing unit is one window pixel, as the page always was at its fitted scale);
// from 100 % on it is edited in picture pixels, each shown as a square of whole window pixels,
// so a region is never moved or sized by less than one picture pixel and never by a fraction.

#include "mapper/editing/region_geometry.h"

#include <vector>

namespace vistrel {

/// A box in window pixels, both corners included.
struct WindowBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WindowBox&, const WindowBox&) = default;
};

class Viewport {
public:
    static constexpr double LargestZoom = 8.0;
    /// The zoom steps of zoom in and out; the fitted scale of a page is one more step.
    static const std::vector<double>& ZoomSteps();

    /// A new page of that size in picture pixels, shown at its fitted scale (1 or less) from
    /// the top-left corner.
    void SetPicture(int width, int height, double fitScale);
    /// The room the view has for the page, in window pixels; the scroll position stays within it.
    void SetClientSize(int width, int height);

    double Zoom() const { return zoom_; }
    double FitScale() const { return fitScale_; }
    bool IsFitted() const { return zoom_ == fitScale_; }
    /// Sets the zoom (kept between the smallest step, or the fitted scale when smaller, and
    /// 800 %) so that the picture point under window pixel (anchorX, anchorY) stays under it.
    void SetZoom(double zoom, int anchorX, int anchorY);
    /// The next step up or down from the present zoom (the present zoom at either end).
    double ZoomedIn() const;
    double ZoomedOut() const;

    /// The scale of the editing coordinates: the zoom below 100 %, else 1 (picture pixels).
    double EditScale() const { return zoom_ < 1.0 ? zoom_ : 1.0; }
    /// Window pixels per editing unit: 1 below 100 %, else the zoom (a whole number).
    int Magnification() const { return magnification_; }
    /// The picture in editing units (its size at the editing scale, truncated).
    PictureArea EditArea() const { return area_; }
    /// The picture's size in window pixels at this zoom.
    int ContentWidth() const { return area_.width * magnification_; }
    int ContentHeight() const { return area_.height * magnification_; }

    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    /// Scrolls so that content pixel (x, y) is at the window's top-left corner, kept in range.
    void ScrollTo(int x, int y);
    /// The largest scroll positions: where the page's far edges reach the window's.
    int MaxScrollX() const;
    int MaxScrollY() const;

    /// The editing coordinate shown under window pixel x (or y); outside the picture too.
    int ToEditX(int windowX) const;
    int ToEditY(int windowY) const;
    /// The window pixels that show a rectangle in editing units, its edges included: each
    /// unit a square of Magnification() pixels.
    WindowBox ToWindow(const ViewRect& rect) const;
    /// The window column (or row) at which editing unit x (or y) begins.
    int WindowX(int editX) const { return editX * magnification_ - scrollX_; }
    int WindowY(int editY) const { return editY * magnification_ - scrollY_; }
    /// The margin of a region's handles in editing units: five window pixels, at least the
    /// edge itself.
    int HandleMargin() const;

private:
    void Rescaled();

    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    double fitScale_ = 1.0;
    double zoom_ = 1.0;
    int magnification_ = 1;
    PictureArea area_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
};

/// The picture pixel of an editing coordinate at that editing scale (halves upward, as a
/// region's rectangle is written back).
int PicturePixel(int editCoordinate, double editScale);

/// Whole-number division rounding toward minus infinity.
int FloorDivide(int value, int divisor);

}  // namespace vistrel
