#pragma once

#include "mapper/project/project.h"

class wxWindow;

namespace vistrel {

/// The memory-card method: the user chooses the card's folder, the saved project file goes
/// there as "qrcd.xml" with every page picture beside it, and the user is told "Operación
/// concluída" when every copy succeeded, or which files failed and why.
void CopyProjectToCard(wxWindow* owner, const Project& project);

}  // namespace vistrel
