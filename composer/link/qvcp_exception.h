#pragma once
// Errors of the controller and of the search for it; what() is the user's text (UTF-8).

#include <stdexcept>
#include <string>

class QvcpException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* HardwareNotFoundText = "hardware not found";
