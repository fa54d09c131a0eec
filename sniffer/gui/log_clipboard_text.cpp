/*
 * Keeps a snapshot of the log's text and copies its pieces out, one after another, when the
 * clipboard asks for the data.
 */
#include "sniffer/gui/log_clipboard_text.h"

#include <cstring>

namespace vantel {

LogClipboardText::LogClipboardText(LogSnapshot text)
    : wxDataObjectSimple(wxDF_UNICODETEXT), text_(std::move(text))
{}

size_t LogClipboardText::GetDataSize() const
{
    return text_.Size();
}

bool LogClipboardText::GetDataHere(void* buffer) const
{
    // The buffer must hold GetDataSize() bytes; no terminating zero is written.
    char* out = static_cast<char*>(buffer);
    for (const LogPiece& piece : text_.Pieces()) {
        std::memcpy(out, piece.View().data(), piece.length);
        out += piece.length;
    }
    return true;
}

bool LogClipboardText::SetData(size_t, const void*)
{
    return false;  // the log only gives its text away
}

}  // namespace vantel
