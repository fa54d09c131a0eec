/*
 * Shows a busy notice over the top window, or without a parent when no application object exists.
 */
#include "busy_info.h"

#include <wx/app.h>

hwxBusyInfo::hwxBusyInfo(const wxString& text)
    : info(std::make_unique<wxBusyInfo>(text, wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
{
}

hwxBusyInfo::~hwxBusyInfo() = default;
