/*
 * Rethrows the exception being handled to learn its type and message, and separately prints a
 * caller's line with that type to standard error; the message itself is not printed.
 */
#include "suite/internal_error.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define SUITE_HAS_CXXABI 1
#endif

namespace suite {
namespace {

std::string ReadableTypeName(const std::type_info& type)
{
#ifdef SUITE_HAS_CXXABI
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the deleter must be std::free.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled)
        return demangled.get();
#endif
    return type.name();
}

}  // namespace

ExceptionDescription DescribeCurrentException() noexcept
{
    ExceptionDescription description;
    try {
        // Set first, so that running out of memory further on still leaves a type to report.
        description.type = "unknown exception";
        try {
            // Needs an exception being handled: with none, a bare throw calls std::terminate.
            throw;
        } catch (const std::exception& error) {
            description.type = ReadableTypeName(typeid(error));
            description.what = error.what();
        } catch (...) {
#ifdef SUITE_HAS_CXXABI
            if (const std::type_info* type = abi::__cxa_current_exception_type())
                description.type = ReadableTypeName(*type);
#endif
        }
    } catch (...) {
        // Out of memory while describing: what was gathered so far is all there is.
    }
    return description;
}

void LogInternalError(std::string_view line, const ExceptionDescription& exception) noexcept
{
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%.*s (%s)\n", int(line.size()), line.data(), exception.type.c_str());
    std::fflush(stderr);
}

}  // namespace suite
