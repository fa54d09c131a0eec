#pragma once

#include <stdexcept>
#include <string>

namespace vistrel {

/// The project file cannot be read or written; carries the text shown to the user.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidFileMessage = "Archivo inválido";
inline constexpr const char* kSaveFailedMessage = "No se pudo guardar el archivo";

}  // namespace vistrel
