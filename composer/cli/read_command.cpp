#include <filesystem>
#include <iostream>

#include "composer/cli/commands.h"
#include "composer/cli/terminal_ui.h"
#include "composer/link/controller.h"
#include "composer/model/program_file.h"
#include "composer/model/program_model.h"

using namespace tramelo;

namespace {

bool Exists(const std::string& file)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// A folder that is not there is found out before the controller is read, not after.
bool FolderExists(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

int RunRead(const std::vector<std::string>& arguments)
{
    const auto parsed = ParseCommand(ReadCommand, arguments, {"--force"}, 1);
    if (!parsed)
        return ExitSuccess;
    const std::string& file = parsed->operands[0];
    const bool force = parsed->Has("--force");
    TerminalUi ui;
    const auto refuseExisting = [&] {
        if (force || !Exists(file))
            return false;
        ui.ShowError(file + ": el archivo ya existe; use --force para reemplazarlo");
        return true;
    };
    if (refuseExisting())
        return ExitFailure;
    if (!FolderExists(file)) {
        ui.ShowError(file + ": " + std::string(WriteFileErrorText));
        return ExitFailure;
    }

    Controller controller(ui);
    std::vector<std::string> lines;
    if (!controller.ReadProgram(lines)) {
        ui.ShowError("Error leyendo el dispositivo");
        return ExitFailure;
    }
    ProgramModel model;
    const LineMessages unreadable = model.Load(lines);
    for (const std::string& message : unreadable)
        ui.ShowError(message);
    // The read takes a while: the file may have appeared meanwhile.
    if (refuseExisting())
        return ExitFailure;
    try {
        SaveProgramFile(file, model.Lines(false));
    } catch (const ProgramFileError& error) {
        ui.ShowError(file + ": " + error.what());
        return ExitFailure;
    }
    if (!unreadable.empty()) {
        ui.ShowError(file + ": guardado sin las líneas ilegibles del controlador");
        return ExitFailure;
    }
    ui.ShowStatus("Programa leído del controlador y guardado en " + file);
    return ExitSuccess;
}

}  // namespace

const CliCommand ReadCommand = {
    "read", "[--force] ARCHIVO", "lee el programa del controlador y lo guarda en ARCHIVO",
    "Busca el controlador, lee su programa con una línea de progreso y lo guarda en ARCHIVO "
    "(.qirp)\n"
    "como lo guarda Tramelo. El archivo se escribe aparte y reemplaza al destino solo cuando está\n"
    "completo. Las etiquetas no se guardan en el controlador: se leen las predeterminadas.\n\n"
    "Opciones:\n"
    "  --force      reemplaza ARCHIVO si ya existe (sin ella, un archivo existente no se toca)\n\n"
    "Estado de salida: 0 programa leído y guardado; 1 archivo existente sin --force, controlador "
    "no\n"
    "encontrado, error del controlador o archivo que no se puede escribir; 2 uso incorrecto.\n",
    &RunRead};
