#pragma once
// Tool-bar pictures that must read clearly: the transfer button's own picture (the theme's arrow
// is a grey outline that looks disabled), and the faded picture a disabled button shows, so that
// enabled and disabled buttons never look alike.

#include <wx/bitmap.h>

namespace vistrel {

/// 16 x 16: a green arrow into a handheld device.
wxBitmap TransferToolImage();

/// The picture of a disabled button: the same in grey, light and mostly transparent.
wxBitmap DisabledToolImage(const wxBitmap& enabled);

}  // namespace vistrel
