/*
 * Takes a snapshot of the titled windows directly under the X root window. Each call opens its own
 * connection to the display, walks the root's children, asks each for its place and title, and
 * closes the connection again, so no state is kept between calls.
 */
#include "tests/support/screen_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace suite::test {
namespace {

// GTK writes the UTF-8 title into _NET_WM_NAME; WM_NAME may be in the locale's encoding.
std::string TitleOf(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. A missing
    // property or one of another type leaves the title empty, which leads to the fallback below.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr)
        XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

}  // namespace

std::vector<ScreenWindow> TopLevelWindowsOnScreen()
{
    std::vector<ScreenWindow> windows;
    Display* display = XOpenDisplay(nullptr);
    // No display gives the same empty list as a display without titled windows.
    if (display == nullptr)
        return windows;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes))
                continue;
            ScreenWindow window;
            window.title = TitleOf(display, children[i]);
            if (window.title.empty())
                continue;
            // Positions are relative to the parent, here the root, so they are screen coordinates.
            window.x = attributes.x;
            window.y = attributes.y;
            window.width = attributes.width;
            window.height = attributes.height;
            window.viewable = attributes.map_state == IsViewable;
            windows.push_back(window);
        }
        if (children != nullptr)
            XFree(children);
    }
    XCloseDisplay(display);
    return windows;
}

}  // namespace suite::test
