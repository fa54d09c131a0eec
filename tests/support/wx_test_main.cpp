// Entry of every window-test executable: starts a wxApp on the display given by DISPLAY
// (xvfb-run in the test command), runs the tests on the UI thread, and shuts wx down.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {
class WindowTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display, and the build lists them where there is none.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    wxApp::SetInstance(new WindowTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start wxWidgets: is there a display (xvfb-run)?\n");
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
