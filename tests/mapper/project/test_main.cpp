// wxWidgets is initialised for wxImage only, as vistrel-cli does; no display is needed.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    wxImage::AddHandler(new wxPNGHandler);  // the tests make their own pictures
    return RUN_ALL_TESTS();
}
