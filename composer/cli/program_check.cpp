#include "composer/cli/program_check.h"
#include "composer/cli/terminal_text.h"

#include "composer/cli/program_name.h"
#include "composer/model/program_file.h"

namespace tramelo {
namespace {

// Where a failing cell is (the row counted from 1, as an installer counts), then the check's
// own message.
std::string DescribeFailure(const ProgramModel& model, const ProgramFailure& failure)
{
    const ListDescription& list = model.List(failure.list).Description();
    std::string where = list.title + ", fila " + std::to_string(failure.cell.row + 1) +
                        " (contando desde 1), columna " + std::to_string(failure.cell.column + 1);
    if (failure.cell.column < list.columns.size())
        where += " (" + list.columns[failure.cell.column].title + ")";
    return where + ":\n" + failure.cell.message;
}

}  // namespace

bool ReadCheckedProgram(const std::string& path, ProgramModel& model, std::ostream& errors)
{
    // The file's name and lines may hold anything: shown with their control bytes escaped.
    const std::string file = TerminalText(path);
    ProgramLines lines;
    try {
        lines = LoadProgramFile(path);
    } catch (const ProgramFileError& error) {
        errors << ProgramName << ": " << file << ": " << TerminalText(error.what()) << '\n';
        return false;
    }
    model.Clear();
    const LineMessages unreadable = model.Load(lines);
    model.SetModified(false);
    for (const std::string& message : unreadable)
        errors << ProgramName << ": " << file << ": " << TerminalText(message) << '\n';
    const std::optional<ProgramFailure> failure = model.Validate();
    if (failure)
        errors << ProgramName << ": " << file << ": "
               << TerminalText(DescribeFailure(model, *failure)) << '\n';
    // The grids do not check raw codes; the controller write would leave out a raw line whose
    // code is not 512 bytes of hexadecimal. A script is told before anything is written.
    const std::optional<ProgramFailure> badRawCode = FirstBadRawCode(model);
    if (badRawCode)
        errors << ProgramName << ": " << file << ": "
               << TerminalText(model.List(ListKind::RawCommands).Description().title + ", fila " +
                               std::to_string(badRawCode->cell.row + 1) +
                               " (contando desde 1), código crudo:\n" + badRawCode->cell.message)
               << '\n';
    return unreadable.empty() && !failure && !badRawCode;
}

}  // namespace tramelo
