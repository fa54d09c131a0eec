#pragma once
// Where pasted and duplicated regions land on a page, in picture pixels: beside any region they
// would hide exactly (a paste on the page it was copied from, a duplicate), and on the picture.

#include "mapper/project/region.h"

#include <vector>

namespace vistrel {

/// The pasted regions placed on a page with a width x height picture that already holds
/// `onPage`. The group is shifted by `step` pixels right and down, again and again, until none of
/// its regions lies exactly on a region of the page; when the picture's edge stops it, it goes
/// up and left instead. At every try the group is moved back onto the picture keeping its shape,
/// and a region still off it (the group was larger than the picture) is moved onto it alone,
/// clipped when larger than the picture. Functions and order are kept. A picture without pixels
/// keeps nothing on it.
std::vector<Region> PlacedForPaste(const std::vector<Region>& pasted,
                                   const std::vector<Region>& onPage, int width, int height,
                                   int step);

}  // namespace vistrel
