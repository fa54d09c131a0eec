#pragma once

#include "suite/error.h"

#include <string>

namespace vistrel {

/// The project file cannot be read or written; carries the text shown to the user.
class ProjectFileError : public suite::Error {
public:
    using suite::Error::Error;
};

inline constexpr const char* InvalidFileMessage = "Archivo inválido";
inline constexpr const char* SaveFailedMessage = "No se pudo guardar el archivo";

}  // namespace vistrel
