#include "suite/help/help_documents.h"

#include "suite_version.h"

#include <system_error>

namespace suite {

std::vector<std::filesystem::path> HelpDocumentCandidates(
    const std::filesystem::path& programFolder, const std::string& documentName)
{
    const std::filesystem::path name = std::filesystem::path(documentName);
    return {
        programFolder / name,
        (programFolder / std::filesystem::path(SuiteHelpFolderFromPrograms)).lexically_normal() /
            name};
}

std::optional<std::filesystem::path> FindHelpDocument(const std::filesystem::path& programFolder,
                                                      const std::string& documentName)
{
    for (const auto& candidate : HelpDocumentCandidates(programFolder, documentName)) {
        // A folder or a device under the document's name is no document; a viewer handed one
        // would only report an error of its own.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::filesystem::path RunningProgramFolder()
{
    // Linux names the running executable here, whatever folder or link it was started from.
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

}  // namespace suite
