/*
 * Keeps one Controller and its user interface as function-local statics, created on first use
 * rather than at program start.
 */
#include "app_controller.h"

#include "wx_controller_ui.h"

#include <memory>

namespace {

WxControllerUi& Ui()
{
    static WxControllerUi ui;
    return ui;
}

std::unique_ptr<Controller>& Shared()
{
    static std::unique_ptr<Controller> controller;
    return controller;
}

}  // namespace

Controller& AppController()
{
    auto& controller = Shared();
    if (!controller)
        controller = std::make_unique<Controller>(Ui());
    return *controller;
}

// Replaces the Controller object, so a reference taken earlier from AppController() must not be
// used afterwards.
void ResetAppController(const LinkTimeouts& timeouts)
{
    Shared() = std::make_unique<Controller>(Ui(), timeouts);
}
