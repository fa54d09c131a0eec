#pragma once
// The log's selected text on the clipboard, handed over as UTF-8 only when a program pastes
// it: putting a whole log on the clipboard copies nothing.

#include "sniffer/logbuffer/log_snapshot.h"

#include <wx/dataobj.h>

namespace vantel {

class LogClipboardText : public wxDataObjectSimple {
public:
    explicit LogClipboardText(LogSnapshot text);

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t length, const void* bytes) override;

private:
    LogSnapshot text_;
};

}  // namespace vantel
