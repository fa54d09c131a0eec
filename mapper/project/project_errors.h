#pragma once

#include <stdexcept>
#include <string>

namespace vistrel {

/// The project file cannot be read or written; carries the text shown to the user.
class ProyectoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A page picture cannot be loaded ("Image not loaded"); the page falls back to a blank picture.
class ImagenException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A page picture was not decoded because it would pass the pixel budget of the project.
class PictureOverBudget : public ImagenException {
public:
    using ImagenException::ImagenException;
};

inline constexpr const char* kArchivoInvalido = "Archivo inválido";
inline constexpr const char* kNoSePudoGuardar = "No se pudo guardar el archivo";
inline constexpr const char* kImageNotLoaded = "Image not loaded";

}  // namespace vistrel
