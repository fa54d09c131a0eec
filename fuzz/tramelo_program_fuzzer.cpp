// Any bytes as a Tramelo program file: split into lines, read by every list, written back,
// validated, and every raw line turned into bytes. Nothing may crash, hang or lose the
// invariants checked below.
#include "composer/model/learning.h"
#include "composer/model/program_file.h"
#include "composer/model/program_line.h"
#include "composer/model/program_model.h"
#include "composer/model/raw_record.h"
#include "composer/model/text_encoding.h"

#include "suite/trim.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tramelo;

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitProgramText(bytes);
    for (const std::string& line : lines)
        Require(!line.empty() && line.find_first_of("\r\n") == std::string::npos);

    ProgramModel program;
    program.Load(lines);
    program.Merge(lines);
    const ListModel& raw = program.List(ListKind::RawCommands);
    for (std::size_t row = 0; row < raw.RowCount(); ++row)
        (void)raw.RawCode(row);

    const ProgramLines fileForm = program.Lines(false);
    const ProgramLines controllerForm = program.Lines(true);
    Require(ControllerForm(fileForm) == controllerForm);
    (void)program.Validate();

    // Saving and reopening loses no line and no row.
    const std::vector<std::string> reread = SplitProgramText(ProgramFileBytes(fileForm));
    Require(reread == fileForm);
    ProgramModel reopened;
    reopened.Clear();
    reopened.Load(reread);
    for (const ListKind kind : ProgramListOrder)
        Require(reopened.List(kind).RowCount() == program.List(kind).RowCount());

    for (const std::string& line : controllerForm) {
        if (line.empty() || line.front() != 'C')
            continue;
        try {
            const RawRecord record = RawRecordToBytes(line);
            Require(record.bytes.size() == RawRecordSize);
        } catch (const RawRecordError&) {
        }
    }
    for (const std::string& line : lines) {
        try {
            (void)RawRecordToBytes(line);
        } catch (const RawRecordError&) {
        }
    }

    // Learning answers: every line offered to the first row of each list that learns.
    for (const ListKind kind :
         {ListKind::NecCommands, ListKind::RawCommands, ListKind::IrAliases}) {
        ListModel& list = program.List(kind);
        if (list.RowCount() == 0)
            continue;
        (void)LearnCommand(list, 0);
        ApplyLearnFailure(list, 0);
        (void)ApplyLearntAnswer(list, 0, lines);
        Require(list.ToLines().size() == list.RowCount() * 2);
    }

    // Sorting keeps every row and, in the raw list, each row's code.
    ListModel& rawList = program.List(ListKind::RawCommands);
    std::vector<std::pair<std::string, std::string>> before;
    for (std::size_t row = 0; row < rawList.RowCount(); ++row)
        before.emplace_back(rawList.Cell(row, 1), rawList.RawCode(row));
    rawList.Sort();
    std::vector<std::pair<std::string, std::string>> after;
    for (std::size_t row = 0; row < rawList.RowCount(); ++row)
        after.emplace_back(rawList.Cell(row, 1), rawList.RawCode(row));
    for (auto& [number, code] : before)
        number = suite::TrimRight(number);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Require(before == after);

    // Windows-1252 bytes survive a round trip through UTF-8.
    Require(Utf8ToWindows1252(Windows1252ToUtf8(bytes)) == bytes);
    (void)Windows1252ToUtf8(Utf8ToWindows1252(bytes));
    return 0;
}
