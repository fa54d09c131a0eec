/*
 * Builds the tooltip line by line, leaving out empty values, and falls back to a fixed text when
 * nothing was added.
 */
#include "mapper/editing/function_text.h"

namespace vistrel {

std::string FunctionTooltip(const Function& function)
{
    std::string text;
    // The line break goes before each line except the first, so none trails at the end.
    const auto line = [&text](const char* label, const std::string& value) {
        if (value.empty())
            return;
        if (!text.empty())
            text += '\n';
        text += label;
        text += value;
    };
    line("Sector: ", function.sector);
    line("Alias: ", function.buttonNumber);
    line("Conectividad: ", function.connectivity);
    // An address left over from another connectivity is not shown.
    if (function.connectivity == ConnectivityBluetooth)
        line("MAC: ", function.btAddress);
    // The stored back-jump value is replaced by a readable word; an empty target adds no line.
    line("Página: ",
         function.jumpTarget == BackJump ? std::string("anterior") : function.jumpTarget);
    return text.empty() ? std::string("Sin función") : text;
}

}  // namespace vistrel
