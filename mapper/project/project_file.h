#pragma once

#include "mapper/project/project.h"
#include "mapper/project/project_file_error.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vistrel {

/// Format version the writer stores; the reader also accepts the older "12.08" (which has no
/// orientation).
inline constexpr const char* FormatVersion = "12.10";
inline constexpr const char* OldFormatVersion = "12.08";

/// The bytes of the project file: XML declaration, four-space indentation, CR LF line ends, no
/// byte-order mark, every attribute written, "ancho"/"alto" from the current pictures.
std::string ProjectFileText(const Project& project);

/// Writes the project to its file path, replacing the previous file only once the new one is
/// complete on disk, and marks it saved. Throws ProjectFileError "No se pudo guardar el
/// archivo" (project and saved state unchanged) when the path is empty or the write fails.
void WriteProject(Project& project);

/// Clears the project, gives it the file's (absolute) path and reads the file into it; pictures
/// are loaded from the file's folder, a missing one becomes a blank of the stored size. Marks the
/// project saved. Throws ProjectFileError "Archivo inválido" when the file cannot be read, is
/// not XML, has no "qremoto" root or an unknown "versionFormato"; the project then keeps the path
/// and has no saved state. Missing elements and attributes below the root read as empty texts
/// (and no pages or regions). A "coords" text that does not hold four integers gives a region of
/// 0, 0, 0, 0; when `notes` is given, each such tolerance is described there.
void ReadProject(const std::filesystem::path& file, Project& project,
                 std::vector<std::string>* notes = nullptr);

}  // namespace vistrel
