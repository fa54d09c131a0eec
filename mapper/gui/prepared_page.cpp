/*
 * Scales the page, takes its pixels for drawing and inverts a copy byte by byte, so 0 becomes 255
 * and 200 becomes 55.
 */
#include "mapper/gui/prepared_page.h"

namespace vistrel {

PreparedPage PreparePage(const Page& page, double scale)
{
    PreparedPage prepared;
    prepared.scaled = std::make_unique<ScaledPage>(page, scale);
    prepared.picture = prepared.scaled->Picture().ForDrawing();
    prepared.inverted = prepared.picture;
    for (unsigned char& byte : prepared.inverted.bytes)
        byte = static_cast<unsigned char>(255 - byte);
    return prepared;
}

}  // namespace vistrel
