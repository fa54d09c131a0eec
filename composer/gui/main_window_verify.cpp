// The main window's verify: the controller's program read back and set against the lists.

#include "composer/gui/main_window.h"

#include "composer/model/program_comparison.h"
#include "suite/gui/messages.h"
#include "suite/gui/utf8_text.h"

namespace tramelo {

namespace {

// A box lists this many differences; the rest are counted.
constexpr std::size_t ListedDifferences = 20;

// Builds the box's text: one sentence when the lists match, otherwise a count in singular or
// plural, one line per difference up to ListedDifferences, and a closing line for the remainder.
std::string VerificationText(const std::vector<ProgramDifference>& differences)
{
    if (differences.empty())
        return "Verificación del controlador: igual.\nEl controlador tiene el programa de las "
               "listas.";
    std::string text =
        "Verificación del controlador: el programa del controlador no es el de "
        "las listas (" +
        std::to_string(differences.size()) +
        (differences.size() == 1 ? " diferencia):" : " diferencias):");
    // With 23 differences the loop writes the first 20 and the tail says "... y 3 más"; with
    // exactly 20 there is no tail.
    const std::size_t listed = std::min(differences.size(), ListedDifferences);
    for (std::size_t i = 0; i < listed; ++i)
        text += "\n" + DifferenceText(differences[i]);
    if (differences.size() > listed)
        text += "\n... y " + std::to_string(differences.size() - listed) + " más";
    return text;
}

}  // namespace

// The busy check is made here only: VerifyController starts reading without one, so a caller that
// goes to it directly must know the controller is free.
void MainWindow::OnVerifyController(wxCommandEvent&)
{
    if (!controller_.IsBusy())
        VerifyController();
}

void MainWindow::VerifyController()
{
    // No value means the read failed, which is different from a program with no lines; comparing
    // after a failure would report false differences.
    const auto lines = controller_.ReadForVerify();
    if (!lines)
        return;  // the failure has been shown
    const std::vector<ProgramDifference> differences = CompareWithController(model_, *lines);
    // The first status field gets just the verdict or the count, and the box gets the details from
    // the same comparison.
    SetStatusText(suite::ToWx(differences.empty()
                                  ? std::string("Verificado: igual")
                                  : "Verificado: " + std::to_string(differences.size()) +
                                        (differences.size() == 1 ? " diferencia" : " diferencias") +
                                        " con el controlador"),
                  0);
    suite::ShowMessage({.text = suite::ToWx(VerificationText(differences)),
                        .title = "Tramelo",
                        .icon = differences.empty() ? suite::MessageIcon::Information
                                                    : suite::MessageIcon::Warning});
}

}  // namespace tramelo
