// serve PROYECTO.xml [--port N]: waits for a device's request and hands it the saved project
// and its page pictures over the network; Ctrl+C cancels cleanly.
#include "mapper/cli/commands.h"
#include "mapper/project/project_file.h"
#include "mapper/transfer/serve_from_terminal.h"

#include <iostream>

namespace vistrel::cli {
namespace {

int RunServe(const suite::CommandArguments& arguments)
{
    const std::string& file = arguments.Operands(1)[0];
    std::uint16_t port = TransferPort;
    if (const auto text = arguments.Value("--port"))
        port = static_cast<std::uint16_t>(
            suite::IntegerArgument(*text, 1, 65535, "puerto no válido: " + *text));

    // Read first: a file that is no project is refused before anything waits on the network.
    Project project;
    ReadProject(file, project);

    TransferJob job;
    job.projectFile = project.FilePath();
    job.projectFolder = project.Folder();
    for (const std::string& name : project.PictureFiles())
        job.pictureNames.insert(name);
    job.listenPort = port;
    job.devicePort = port;
    // Progress on standard error; standard output keeps the result.
    suite::TerminalProgress progress(ServeProgressOptions());
    return ServeFromTerminal(job, progress, std::cout, std::cerr);
}

}  // namespace

const suite::CliCommand ServeCommand{
    .name = "serve",
    .synopsis = "PROYECTO.xml [--port N]",
    .summary =
        "espera la petición del dispositivo y le entrega el proyecto y sus imágenes por la "
        "red (puerto 9835; "
        "Ctrl+C cancela)",
    .options = {.valued = {"--port"}},
    .run = &RunServe,
};

}  // namespace vistrel::cli
