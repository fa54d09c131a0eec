#pragma once
// A region's function in a few lines, as the page view's tooltip shows it when the pointer
// rests on the region.

#include "mapper/project/function.h"

#include <string>

namespace vistrel {

/// "Sector: Sala", "Alias: 2", "Conectividad: bt", "MAC: AA:BB:..." (for Bluetooth) and "Página:
/// Luces"
/// ("Página: anterior" for a jump back), one a line and only those set; "Sin función" for none.
std::string FunctionTooltip(const Function& function);

}  // namespace vistrel
