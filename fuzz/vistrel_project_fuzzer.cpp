// Any bytes as a Vistrel project file. Reading either refuses them with "Archivo inválido" or
// gives a project whose written file is a fixed point: reading it back and writing again gives
// exactly the same bytes, so no save changes what the previous save wrote.
#include "fuzz/fuzz_scratch.h"
#include "mapper/project/project.h"
#include "mapper/project/project_file.h"
#include "mapper/project/project_file_error.h"
#include "mapper/project/project_findings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// A folder of this process's own, removed when the fuzzer ends. It holds only the project file:
// page pictures are looked for beside it and found missing, which the picture fuzzer covers.
std::filesystem::path ProjectFile()
{
    static const ScratchFolder folder("vistrel-fuzz-");
    return folder.Path() / "proyecto.xml";
}

void WriteFile(const std::string& bytes)
{
    std::ofstream out(ProjectFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out.flush()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteFile(std::string(reinterpret_cast<const char*>(data), size));
    vistrel::Project project;
    std::vector<std::string> notes;
    try {
        vistrel::ReadProject(ProjectFile(), project, &notes);
    } catch (const vistrel::ProjectFileError& refused) {
        Require(std::strcmp(refused.what(), vistrel::InvalidFileMessage) == 0);
        return 0;
    }
    Require(!project.IsModified());
    (void)vistrel::FindProblems(project);

    const std::string written = vistrel::ProjectFileText(project);
    WriteFile(written);
    vistrel::Project reread;
    vistrel::ReadProject(ProjectFile(), reread);  // must not throw: our own file is valid
    Require(reread.Equals(project));
    Require(vistrel::ProjectFileText(reread) == written);
    return 0;
}
