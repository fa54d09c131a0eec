// serve PROYECTO.xml [--port N]: waits for a device's request and hands it the saved project
// and its page pictures over the network; Ctrl+C cancels cleanly.
#include "mapper/cli/required_arguments.h"
#include "mapper/project/project_file.h"
#include "mapper/transfer/serve_from_terminal.h"

#include "suite/command_line.h"

#include <charconv>
#include <iostream>

namespace vistrel::cli {
namespace {

std::uint16_t ParsePort(const std::string& text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        throw suite::UsageError("puerto no válido: " + text);
    return static_cast<std::uint16_t>(value);
}

int RunServe(const std::vector<std::string>& arguments)
{
    std::vector<std::string> rest;
    std::uint16_t port = TransferPort;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--port") {
            if (i + 1 == arguments.size())
                throw suite::UsageError("--port necesita un número");
            port = ParsePort(arguments[++i]);
        } else {
            rest.push_back(arguments[i]);
        }
    }
    RequireArguments(rest, 1);

    // Read first: a file that is no project is refused before anything waits on the network.
    Project project;
    ReadProject(rest[0], project);

    TransferJob job;
    job.projectFile = project.FilePath();
    job.projectFolder = project.Folder();
    for (const std::string& name : project.PictureFiles())
        job.pictureNames.insert(name);
    job.listenPort = port;
    job.devicePort = port;
    return ServeFromTerminal(job, std::cout, std::cerr);
}

const suite::RegisterCliCommand registered{{
    .name = "serve",
    .synopsis = "PROYECTO.xml [--port N]",
    .summary = "espera la petición del dispositivo y le entrega el proyecto y sus imágenes por la "
               "red (puerto 9835; "
               "Ctrl+C cancela)",
    .run = &RunServe,
}};

}  // namespace
}  // namespace vistrel::cli
