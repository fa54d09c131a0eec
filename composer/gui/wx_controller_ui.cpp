/*
 * Turns the operations' UTF-8 texts into toolkit strings, for an error box and for a busy window
 * that lasts as long as its notice.
 */
#include "wx_controller_ui.h"

#include "busy_info.h"
#include "show_error.h"

namespace {

class BusyWindow : public BusyNotice {
public:
    explicit BusyWindow(const wxString& text) : info(text) {}

private:
    hwxBusyInfo info;
};

}  // namespace

void WxControllerUi::ShowError(const std::string& text)
{
    ::ShowError(wxString::FromUTF8(text));
}

std::unique_ptr<BusyNotice> WxControllerUi::ShowBusy(const std::string& text)
{
    return std::make_unique<BusyWindow>(wxString::FromUTF8(text));
}
