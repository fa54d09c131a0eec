// check PROYECTO.xml: reads the project and lists everything that would stop it working on the
// device; status 0 only when nothing was found.
#include "mapper/cli/commands.h"
#include "mapper/project/project_file.h"
#include "mapper/project/project_findings.h"
#include "suite/printable_text.h"

#include <cstdio>

namespace vistrel::cli {
namespace {

int RunCheck(const suite::CommandArguments& arguments)
{
    // The file name, the project's page names and texts may hold anything: none of their
    // control bytes reaches the terminal.
    const std::string file = suite::EscapeControlCharacters(arguments.Operands(1)[0]);
    Project project;
    std::vector<std::string> notes;
    try {
        ReadProject(arguments.Operands(1)[0], project, &notes);
    } catch (const ProjectFileError& error) {
        std::printf("%s: %s\n", file.c_str(), suite::EscapeControlCharacters(error.what()).c_str());
        return suite::ExitFailure;
    }

    for (const std::string& note : notes)
        std::printf("%s: %s\n", file.c_str(), suite::EscapeControlCharacters(note).c_str());
    const std::vector<Finding> findings = FindProblems(project);
    for (const Finding& finding : findings)
        std::printf("%s: %s: %s\n", file.c_str(),
                    suite::EscapeControlCharacters(finding.where).c_str(),
                    suite::EscapeControlCharacters(finding.message).c_str());

    const std::size_t total = findings.size() + notes.size();
    if (total == 0) {
        std::printf("%s: sin problemas (%zu páginas)\n", file.c_str(), project.PageCount());
        return suite::ExitSuccess;
    }
    std::printf("%s: %zu problema%s\n", file.c_str(), total, total == 1 ? "" : "s");
    return suite::ExitFailure;
}

}  // namespace

const suite::CliCommand CheckCommand{
    .name = "check",
    .synopsis = "PROYECTO.xml",
    .summary =
        "lee el proyecto, aplica las reglas de los diálogos a cada página y función, y "
        "avisa de imágenes que "
        "faltan en la carpeta del proyecto y de saltos o página inicial que no nombran "
        "ninguna página",
    .run = &RunCheck,
};

}  // namespace vistrel::cli
