#pragma once
// The error code a file operation fails with, for tests that check why it refused.

#include <functional>
#include <system_error>

namespace suite::test {

/// The code of the std::system_error `action` throws, or no error when it succeeds.
inline std::error_code FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::system_error& error) {
        return error.code();
    }
    return {};
}

}  // namespace suite::test
