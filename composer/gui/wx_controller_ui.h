#pragma once
// How the controller operations reach the user in the window program: errors in Tramelo's
// error box over the main frame, busy notices as the toolkit's busy window.

#include "controller_ui.h"

class WxControllerUi : public ControllerUi {
public:
    void ShowError(const std::string& text) override;
    std::unique_ptr<BusyNotice> ShowBusy(const std::string& text) override;
};
