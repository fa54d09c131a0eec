#pragma once
// What the page view needs before it can show a page: the scaled working copy and the pictures
// to draw, the plain one and its inverted twin for the selected region. Making them touches no
// window, so a large picture can be prepared on a worker while the window keeps painting.

#include "mapper/editing/scaled_page.h"
#include "mapper/project/page_picture.h"

#include <memory>

namespace vistrel {

struct PreparedPage {
    std::unique_ptr<ScaledPage> scaled;
    RgbPixels picture;  // empty when there is nothing to draw (an empty blank)
    RgbPixels inverted;
};

PreparedPage PreparePage(const Page& page, double scale);

/// Pictures of more pixels than this are prepared on a worker: scaling them takes longer than
/// a window may stand still.
inline constexpr long long PreparedOnWorkerPixels = 4'000'000;

}  // namespace vistrel
