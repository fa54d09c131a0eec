/*
 * Builds the about text apart from the message box that shows it, so the text can be had for a
 * given version without a window.
 */
#include "composer/gui/about_box.h"

#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"
#include "suite_version.h"

namespace tramelo {

namespace {
const char* const MakerWebAddress = "www.tramelo-suite.example";
}

std::string AboutText(const std::string& version)
{
    return "Tramelo\nVersion: " + version + "\n" + MakerWebAddress;
}

// The parent is passed on as the message's owner.
void ShowAboutBox(wxWindow* parent)
{
    suite::ShowMessage({.text = suite::ToWx(AboutText(SuiteVersion)),
                        .title = "Acerca de Tramelo",
                        .icon = suite::MessageIcon::Information,
                        .owner = parent});
}

}  // namespace tramelo
