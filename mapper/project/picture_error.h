#pragma once

#include "suite/error.h"

namespace vistrel {

/// A page picture cannot be loaded ("Image not loaded"); the page falls back to a blank picture.
class PictureError : public suite::Error {
public:
    using suite::Error::Error;
};

/// A page picture was not decoded because it would pass the pixel budget of the project.
class PictureTooLargeError : public PictureError {
public:
    using PictureError::PictureError;
};

inline constexpr const char* ImageNotLoaded = "Image not loaded";

}  // namespace vistrel
