// copy PROYECTO.xml CARPETA: the memory-card hand-over, the project as "qrcd.xml" beside its
// page pictures.
#include "mapper/cli/commands.h"
#include "mapper/project/copy_to_folder.h"
#include "mapper/project/project_file.h"
#include "suite/error.h"
#include "suite/interrupt_canceller.h"
#include "suite/printable_text.h"
#include "suite/terminal_progress.h"

#include <cstdio>

namespace vistrel::cli {
namespace {

/// The folder named for the copy is not there (a card not mounted, a mistyped path).
class CardFolderMissingError : public suite::Error {
public:
    using suite::Error::Error;
};

int RunCopy(const suite::CommandArguments& arguments)
{
    const std::vector<std::string>& operands = arguments.Operands(2);
    const std::string& file = operands[0];
    const std::filesystem::path folder = operands[1];
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw CardFolderMissingError("la carpeta \"" + folder.string() + "\" no existe");

    Project project;
    ReadProject(file, project);
    // Ctrl+C and SIGTERM stop the copy between two pieces: a process killed in the middle
    // would leave the file it was writing on the card, half-written under a hidden name.
    // While the project is read nothing is written yet, and a signal ends the process.
    suite::CancelToken cancel;
    std::vector<CopyFailure> failures;
    {
        const suite::InterruptCanceller interrupts(cancel);
        // Progress on standard error; standard output keeps the result.
        suite::TerminalProgress progress(
            {.rate = suite::ProgressRate::Items, .rateItemName = "archivos"});
        try {
            failures = CopyToFolder(project, folder, cancel, progress);
        } catch (const suite::OperationCancelled&) {
            progress.Finish();
            std::fprintf(stderr, "Copia cancelada\n");
            return suite::ExitInterrupted;
        }
    }
    for (const CopyFailure& failure : failures)
        std::fprintf(stderr, "vistrel-cli copy: %s: %s\n",
                     suite::EscapeControlCharacters(failure.file).c_str(),
                     suite::EscapeControlCharacters(failure.reason).c_str());
    if (!failures.empty())
        return suite::ExitFailure;
    std::printf("Operación concluída: %s y %zu imágenes en %s\n", CardProjectName,
                project.PictureFiles().size(),
                suite::EscapeControlCharacters(folder.string()).c_str());
    return suite::ExitSuccess;
}

}  // namespace

const suite::CliCommand CopyCommand{
    .name = "copy",
    .synopsis = "PROYECTO.xml CARPETA",
    .summary =
        "copia el proyecto como \"qrcd.xml\" y sus imágenes a la carpeta (la tarjeta de "
        "memoria del dispositivo; Ctrl+C cancela)",
    .run = &RunCopy,
};

}  // namespace vistrel::cli
