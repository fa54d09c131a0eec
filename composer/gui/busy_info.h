#pragma once
// A busy notice over the main frame for as long as the object lives.

#include <memory>
#include <wx/busyinfo.h>

class hwxBusyInfo {
public:
    explicit hwxBusyInfo(const wxString& text);
    virtual ~hwxBusyInfo();
    hwxBusyInfo(const hwxBusyInfo&) = delete;
    hwxBusyInfo& operator=(const hwxBusyInfo&) = delete;

private:
    std::unique_ptr<wxBusyInfo> info;
};
