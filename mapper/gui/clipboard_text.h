#pragma once
// The system clipboard as plain UTF-8 text, for the regions the editor copies and pastes.

#include <optional>
#include <string>

namespace vistrel {

/// Puts the text on the clipboard; false when the clipboard could not be opened.
bool PutTextOnClipboard(const std::string& text);

/// The clipboard's text, or nothing when it holds no text or could not be opened.
std::optional<std::string> TextOnClipboard();

}  // namespace vistrel
