/*
 * Saves the controller's program to a file. The destination is checked before the slow read, the
 * lines received pass through a ProgramModel, and the model's file form is what gets written. Each
 * step that fails reports its own error and ends the command.
 */
#include "composer/cli/commands.h"
#include "composer/cli/controller_run.h"
#include "composer/model/program_file.h"
#include "composer/model/program_model.h"

#include <filesystem>
#include <iostream>

namespace tramelo {
namespace {

// Looks at the path itself without following a symbolic link, so a dangling link counts as
// existing and is not replaced without --force. A path that cannot be examined counts as absent.
bool Exists(const std::string& file)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// A folder that is not there is found out before the controller is read, not after.
bool FolderExists(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare name such as "a.qirp" has no parent path, so the current folder is tested.
    if (folder.empty())
        folder = ".";
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

int RunRead(const suite::CommandArguments& arguments)
{
    const std::string& file = arguments.Operands(1)[0];
    const bool force = arguments.Has("--force");
    // Returns true when it has refused, with the message already printed. It is shared by the
    // checks before and after the read.
    const auto refuseExisting = [&] {
        if (force || !Exists(file))
            return false;
        PrintError(file + ": el archivo ya existe; use --force para reemplazarlo");
        return true;
    };
    if (refuseExisting())
        return suite::ExitFailure;
    if (!FolderExists(file)) {
        PrintError(file + ": " + std::string(WriteFileErrorText));
        return suite::ExitFailure;
    }

    ControllerRun run;
    const std::optional<std::vector<std::string>> lines =
        ReadFromController(run, "Lectura cancelada");
    // The run has already told why, and its status separates a failure from a stop with Ctrl+C.
    if (!lines)
        return run.ExitStatus();
    ProgramModel model;
    // Unreadable lines do not stop the command: they are reported here, and what the model holds
    // is still saved.
    const LineMessages unreadable = model.Load(*lines);
    for (const std::string& message : unreadable)
        PrintError(message);
    // The read takes a while: the file may have appeared meanwhile.
    if (refuseExisting())
        return suite::ExitFailure;
    try {
        SaveProgramFile(file, model.Lines(false));
    } catch (const ProgramFileError& error) {
        PrintError(file + ": " + error.what());
        return suite::ExitFailure;
    }
    // The file stays in place, but the failure status lets a script notice that it lacks lines.
    if (!unreadable.empty()) {
        PrintError(file + ": guardado sin las líneas ilegibles del controlador");
        return suite::ExitFailure;
    }
    PrintOutcome("Programa leído del controlador y guardado en " + file);
    return suite::ExitSuccess;
}

constexpr const char* Help =
    R"(Busca el controlador, lee su programa con una línea de progreso y lo guarda en ARCHIVO (.qirp)
como lo guarda Tramelo. El archivo se escribe aparte y reemplaza al destino solo cuando está
completo. Las etiquetas no se guardan en el controlador: se leen las predeterminadas. Ctrl+C
detiene la lectura al terminar la orden en curso (o en menos de un segundo si el controlador
no la termina), sin escribir el archivo.

Opciones:
  --force      reemplaza ARCHIVO si ya existe (sin ella, un archivo existente no se toca)

Estado de salida: 0 programa leído y guardado; 1 archivo existente sin --force, controlador no
encontrado, error del controlador o archivo que no se puede escribir; 2 uso incorrecto; 130
lectura detenida con Ctrl+C.
)";

}  // namespace

const suite::CliCommand ReadCommand{
    .name = "read",
    .synopsis = "[--force] ARCHIVO",
    .summary = "lee el programa del controlador y lo guarda en ARCHIVO",
    .help = Help,
    .options = {.flags = {"--force"}},
    .run = &RunRead,
};

}  // namespace tramelo
