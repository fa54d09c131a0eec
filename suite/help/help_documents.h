#pragma once
// Where a program of the suite finds a help document (its manual, "Tramelo.pdf" ...). Two
// places are searched, in this order:
//   1. beside the program's executable, where a program copied together with its manual
//      finds it;
//   2. the suite's help folder of the installation, share/installer-suite/help beside the
//      bin folder of the programs. The build folder has the same layout (bin/ and share/),
//      so a program run from the build folder finds the documents built with it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace suite {

/// The places where `documentName` is looked for by a program in `programFolder`, in order.
std::vector<std::filesystem::path> HelpDocumentCandidates(
    const std::filesystem::path& programFolder, const std::string& documentName);

/// The first candidate that is a regular file (or a link to one); nothing when there is none.
std::optional<std::filesystem::path> FindHelpDocument(const std::filesystem::path& programFolder,
                                                      const std::string& documentName);

/// The folder of the running program's executable (empty if the system does not say).
std::filesystem::path RunningProgramFolder();

}  // namespace suite
