#pragma once
// What tramelo-cli writes for its user: texts with their control bytes escaped, errors on
// standard error after the program's name, outcomes on standard output.

#include <string>
#include <string_view>

namespace tramelo {

/// A text for the terminal: line breaks kept (Tramelo's messages have several lines), every
/// other control character escaped (suite::EscapeControlCharacters), so a program line or a
/// controller's answer cannot retitle or clear the terminal.
std::string TerminalText(std::string_view text);

/// "tramelo-cli: " and the text, on standard error.
void PrintError(const std::string& text);
/// A line of the command's outcome ("Programa grabado en el controlador"), on standard output.
void PrintOutcome(const std::string& text);

}  // namespace tramelo
