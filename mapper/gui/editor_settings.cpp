/*
 * Keeps the grid settings in a small ini file that loading and saving both locate through
 * EditorSettingsFile. Loading starts from the defaults and replaces each one only when its own
 * entry reads well, so a bad size does not cost the shown flag.
 */
#include "mapper/gui/editor_settings.h"

#include <wx/fileconf.h>
#include <wx/log.h>

#include <cstdlib>
#include <system_error>

namespace vistrel {
namespace {

constexpr int SmallestGrid = 2;
constexpr int LargestGrid = 1000;

}  // namespace

std::filesystem::path EditorSettingsFile()
{
    std::filesystem::path folder;
    // An empty variable counts as unset. Without XDG_CONFIG_HOME, a HOME of /home/u gives
    // /home/u/.config/vistrel/editor.ini.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome && *configHome)
        folder = configHome;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".config";
    else
        folder = std::filesystem::temp_directory_path();
    return folder / "vistrel" / "editor.ini";
}

EditorSettings LoadEditorSettings()
{
    EditorSettings settings;
    const std::filesystem::path file = EditorSettingsFile();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return settings;
    wxLogNull quiet;  // an unreadable file gives the defaults, not a box
    wxFileConfig config(wxEmptyString, wxEmptyString, file.string(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    bool shown = false;
    if (config.Read("grid/shown", &shown))
        settings.gridShown = shown;
    long size = 0;
    // The range is checked on the long, before the cast: where long has 64 bits, 4294967298 would
    // narrow to 2 and pass.
    if (config.Read("grid/size", &size) && size >= SmallestGrid && size <= LargestGrid)
        settings.gridSize = static_cast<int>(size);
    return settings;
}

bool SaveEditorSettings(const EditorSettings& settings)
{
    const std::filesystem::path file = EditorSettingsFile();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // A folder that already exists sets no error, so only a real failure stops here.
    if (error)
        return false;
    wxLogNull quiet;
    // Parses the existing file first, so entries other than the two below survive the rewrite.
    wxFileConfig config(wxEmptyString, wxEmptyString, file.string(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write("grid/shown", settings.gridShown);
    config.Write("grid/size", static_cast<long>(settings.gridSize));
    return config.Flush();
}

}  // namespace vistrel
