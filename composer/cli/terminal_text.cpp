#include "composer/cli/terminal_text.h"

#include "composer/cli/program_name.h"
#include "suite/printable_text.h"

#include <algorithm>
#include <iostream>

namespace tramelo {

std::string TerminalText(std::string_view text)
{
    std::string shown;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        shown += suite::EscapeControlCharacters(text.substr(start, end - start));
        if (end < text.size())
            shown += '\n';
        start = end + 1;
    }
    return shown;
}

void PrintError(const std::string& text)
{
    // Texts carry file names, program lines and the controller's answers: none of their
    // control bytes may act on the terminal.
    std::cerr << ProgramName << ": " << TerminalText(text) << std::endl;
}

void PrintOutcome(const std::string& text)
{
    std::cout << TerminalText(text) << std::endl;
}

}  // namespace tramelo
