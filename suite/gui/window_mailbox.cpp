#include "suite/gui/window_mailbox.h"

#include <wx/app.h>
#include <wx/window.h>

#include <map>

namespace suite {
namespace {

// One flag per living window, so that many mailboxes of a window bind one destroy handler.
// Touched on the window thread only.
std::map<wxWindow*, std::weak_ptr<std::atomic<bool>>>& FlagsOfWindows()
{
    static std::map<wxWindow*, std::weak_ptr<std::atomic<bool>>> flags;
    return flags;
}

std::shared_ptr<std::atomic<bool>> ExistenceFlagOf(wxWindow& window)
{
    auto& flags = FlagsOfWindows();
    if (auto found = flags.find(&window); found != flags.end()) {
        if (auto flag = found->second.lock())
            return flag;
    }
    auto flag = std::make_shared<std::atomic<bool>>(true);
    flags[&window] = flag;
    // wxEVT_DESTROY is a command event: a child's destruction reaches its parents too, so
    // only the window's own one clears the flag.
    window.Bind(wxEVT_DESTROY, [&window, weak = std::weak_ptr(flag)](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != &window)
            return;
        if (auto alive = weak.lock())
            alive->store(false);
        FlagsOfWindows().erase(&window);
    });
    return flag;
}

}  // namespace

WindowMailbox::WindowMailbox(wxWindow& window) : windowExists_(ExistenceFlagOf(window)) {}

void WindowMailbox::Post(std::function<void()> call) const
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (app == nullptr)
        return;
    // CallAfter queues an event, which is safe from any thread and wakes the event loop.
    app->CallAfter([exists = windowExists_, call = std::move(call)] {
        if (exists->load())
            call();
    });
}

}  // namespace suite
