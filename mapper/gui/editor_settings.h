#pragma once
// What Vistrel remembers for its user between runs: whether the grid is shown and its size. Kept
// in vistrel/editor.ini under the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), written beside and renamed over so a crash never leaves half a file.

#include "mapper/editing/grid_snap.h"

#include <filesystem>

namespace vistrel {

struct EditorSettings {
    bool gridShown = false;
    int gridSize = DefaultGridSize;
    friend bool operator==(const EditorSettings&, const EditorSettings&) = default;
};

/// The file the settings live in.
std::filesystem::path EditorSettingsFile();

/// The remembered settings; the defaults when there are none or they cannot be read. A grid
/// size outside 2 to 1000 picture pixels is taken as the default.
EditorSettings LoadEditorSettings();

/// Remembers the settings; false when the file could not be written.
bool SaveEditorSettings(const EditorSettings& settings);

}  // namespace vistrel
