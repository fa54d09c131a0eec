/*
 * Tests one element of a program on the controller from the command line. RunTest first turns the
 * element into a list and a number, then reads and checks the file, looks up the row with that
 * number for its test text, and last has ControllerRun send the program and run the test. A stage
 * that fails ends the command before the next one starts, so an invalid element or a program with
 * errors does not get as far as the controller.
 */
#include "composer/cli/commands.h"
#include "composer/cli/controller_run.h"
#include "composer/cli/program_check.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace tramelo {
namespace {

constexpr std::size_t NumberColumn = 1;

bool AllDigits(const std::string& text)
{
    // The empty text is refused explicitly because std::all_of is true for an empty range. The
    // lambda takes unsigned char because std::isdigit is undefined for negative values, which a
    // plain char can hold.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Lets numbers be compared as text, with no conversion that could overflow: "007" becomes "7", and
// "000" becomes "0" instead of an empty text. An empty text also gives "0", so callers check
// AllDigits first.
std::string WithoutLeadingZeros(const std::string& digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The list whose Test action an element names: the element's letter, on a list with a test
// column.
const ListModel* TestedList(const ProgramModel& model, char letter)
{
    for (const ListKind kind : ProgramListOrder) {
        const ListModel& list = model.List(kind);
        if (list.Description().hasTestColumn && list.Description().kindLetter == letter)
            return &list;
    }
    return nullptr;
}

std::string TestedLetters(const ProgramModel& model)
{
    std::string letters;
    for (const ListKind kind : ProgramListOrder) {
        const ListDescription& description = model.List(kind).Description();
        if (!description.hasTestColumn)
            continue;
        // Separates from the second letter on: letters B, M and N give "B, M, N".
        if (!letters.empty())
            letters += ", ";
        letters += description.kindLetter;
    }
    return letters;
}

int RunTest(const suite::CommandArguments& arguments)
{
    const std::vector<std::string>& operands = arguments.Operands(2);
    const std::string& file = operands[0];
    const std::string& element = operands[1];

    // The letters are looked up in the model before the file is read, so an invalid element is a
    // usage error whatever the file holds.
    ProgramModel model;
    const char letter =
        element.empty() ? '\0'
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(element[0])));
    const ListModel* list = TestedList(model, letter);
    // The order of the two tests matters: an empty element has the letter '\0', which is meant to
    // match no list, and then substr(1), which would throw on an empty text, is not reached. "B"
    // alone leaves no digits and is refused here too.
    if (list == nullptr || !AllDigits(element.substr(1)))
        throw suite::UsageError("elemento no válido: " + element + " (una letra de " +
                                TestedLetters(model) + " y un número, por ejemplo B7)");

    if (!ReadCheckedProgram(file, model, std::cerr)) {
        std::cerr << ProgramName << ": " << TerminalText(file)
                  << ": el programa tiene errores; no se prueba\n";
        return suite::ExitFailure;
    }
    // The row the element names, as the list's Test button would send it ("B07" is B7's row
    // when that is how its number is written).
    std::string text;
    // The search ends at the first matching row that gives a test text, so with duplicate numbers
    // the earlier row wins.
    for (std::size_t row = 0; row < list->RowCount() && text.empty(); ++row) {
        const std::string& number = list->Cell(row, NumberColumn);
        if (AllDigits(number) &&
            WithoutLeadingZeros(number) == WithoutLeadingZeros(element.substr(1)))
            text = list->TestLine(row);
    }
    if (text.empty()) {
        std::cerr << ProgramName << ": " << TerminalText(file)
                  << ": el programa no tiene el elemento " << TerminalText(element) << '\n';
        return suite::ExitFailure;
    }

    ControllerRun run;
    const std::optional<ProgramWrite> written = run.Run(
        {"", "Prueba cancelada"},
        [&](Controller& controller, suite::CancelToken& cancel, suite::ProgressSink& progress) {
            return controller.TestLine(model.Lines(true), text, cancel, progress);
        });
    if (!written)
        return run.ExitStatus();
    // A write that skipped lines counts as a failure even though the test call returned.
    if (!TellSkippedLines(*written))
        return suite::ExitFailure;
    PrintOutcome("Elemento " + text + " probado");
    return suite::ExitSuccess;
}

constexpr const char* Help =
    R"(Lee y comprueba el programa ARCHIVO como "check", lo graba en el controlador (cada ejecución
es nueva: no sabe qué programa tiene ya el controlador) y prueba ELEMENTO como lo hace el botón
"Probar" de las listas: la letra de la lista y el número de la fila, por ejemplo B7 (botón 7),
M3 (macro 3), N12, C5 o S2. El elemento tiene que estar en el programa. Ctrl+C detiene la
grabación o la prueba al terminar la orden en curso, como en "write".

Estado de salida: 0 elemento probado; 1 programa con errores, elemento que no está en el
programa, controlador no encontrado o error del controlador; 2 uso incorrecto; 130 detenida
con Ctrl+C.
)";

}  // namespace

const suite::CliCommand TestCommand{
    .name = "test",
    .synopsis = "ARCHIVO ELEMENTO",
    .summary = "graba el programa y prueba un elemento (B7, M3, N12 ...)",
    .help = Help,
    .run = &RunTest,
};

}  // namespace tramelo
