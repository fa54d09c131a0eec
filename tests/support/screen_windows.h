#pragma once
// What the X server shows, asked of the server itself: the top-level windows of every client
// on the test display, with their titles and places. A test sees another process's windows
// this way, as a user would see them.

#include <string>
#include <vector>

namespace suite::test {

struct ScreenWindow {
    std::string title;  // UTF-8
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;  // mapped, and so are its ancestors
};

/// The windows directly under the display's root window (no window manager runs on the test
/// display, so these are the programs' own top-level windows), titled ones only.
std::vector<ScreenWindow> TopLevelWindowsOnScreen();

}  // namespace suite::test
