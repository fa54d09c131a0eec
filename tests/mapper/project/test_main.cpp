// The project library needs no toolkit set-up, as in vistrel-cli; the tests themselves write
// their pictures with wxImage, which needs its PNG handler.
#include <gtest/gtest.h>
#include <wx/image.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxImage::AddHandler(new wxPNGHandler);
    return RUN_ALL_TESTS();
}
