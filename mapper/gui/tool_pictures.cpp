#include "mapper/gui/tool_pictures.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace vistrel {

wxBitmap TransferToolImage()
{
    wxBitmap bitmap(16, 16, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // The handheld: a dark frame with a light screen.
        dc.SetPen(wxPen(wxColour(0, 0, 128), 1));
        dc.SetBrush(wxBrush(wxColour(170, 200, 255)));
        dc.DrawRoundedRectangle(9, 1, 7, 14, 1);
        // The arrow into it.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(0, 150, 0)));
        dc.DrawRectangle(0, 6, 6, 4);
        const wxPoint head[] = {{5, 3}, {10, 8}, {5, 13}};
        dc.DrawPolygon(3, head);
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(255, 255, 255);
    image.InitAlpha();
    return wxBitmap(image);
}

wxBitmap DisabledToolImage(const wxBitmap& enabled)
{
    if (!enabled.IsOk())
        return enabled;
    wxImage image = enabled.ConvertToImage().ConvertToDisabled(255);
    if (!image.HasAlpha())
        image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    const int pixels = image.GetWidth() * image.GetHeight();
    // A third of the ink: plainly faded next to an enabled button on any theme.
    for (int i = 0; i < pixels; ++i)
        alpha[i] = static_cast<unsigned char>(alpha[i] / 3);
    return wxBitmap(image);
}

}  // namespace vistrel
