#pragma once
// Finding the named controls of a dialog and sending them what a user's action sends.

#include <wx/window.h>

#include <gtest/gtest.h>

namespace vantel {

template <typename Control>
Control* Named(wxWindow* dialog, const char* name)
{
    auto* control = dynamic_cast<Control*>(wxWindow::FindWindowByName(name, dialog));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

/// Sends a menu command to the window, as choosing the item of its pop-up menu does.
inline void SendMenuCommand(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

}  // namespace vantel
