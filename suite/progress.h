#pragma once
// How long work tells the user how far it is, without knowing who shows it: a window's progress
// box, a terminal's progress line or nothing at all. Every text is UTF-8.

#include <cstdint>
#include <exception>
#include <string>

namespace suite {

struct Progress {
    std::string text;         // what the user reads: "Grabando: línea 212 de 544"
    std::uint64_t done = 0;   // units done so far
    std::uint64_t total = 0;  // the whole amount; 0 when unknown (no gauge, no time left)
};

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /// Called from the working thread; must be cheap. Reports may be dropped in favour of the
    /// latest one, so each report carries the whole state, never a difference.
    virtual void Report(const Progress& progress) = 0;
};

/// For work whose progress nobody watches (a benchmark, a script's quiet mode).
class IgnoredProgress : public ProgressSink {
public:
    void Report(const Progress&) override {}
};

/// Thrown by work that stops because its user cancelled it; ends the work as cancelled rather
/// than failed. Not a suite::Error (nor a runtime_error): a handler of failures never takes a
/// cancel for one, and one that catches every std::exception must catch this first.
class OperationCancelled : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override;
};

}  // namespace suite
