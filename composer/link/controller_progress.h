#pragma once
// What the user reads about how far a controller operation is, and the texts that say in what
// state a stopped operation left the controller. The operations report through a
// ControllerProgress; whoever runs them (the window's progress box, the terminal's progress
// line) only shows the reports. Every text is UTF-8.

#include "suite/progress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tramelo {

/// What the user is told when a write was cancelled after the erase: the controller holds part
/// of a program.
extern const char* const IncompleteProgramText;
/// What the user is told, last, when a write failed after the erase or left lines out.
extern const char* const IncompleteWriteText;
/// What the user is told when a cancel had to cut a command short.
extern const char* const CutShortText;

/// Which whole operation runs; it decides how progress is worded.
enum class ControllerOperation { Search, Write, Read, Test, Learn };

/// What the user reads for an operation: the counting line ("Grabando: línea 212 de 544",
/// "Leyendo QTR: 12 de 37") and under it the innermost step under way. For a learn, the step
/// "Esperando . . ." is replaced by what the user has to do, and with neither the text says
/// that the controller's answer is awaited.
std::string ControllerProgressText(ControllerOperation operation, const std::string& stepText,
                                   std::uint64_t done, std::uint64_t total);

/// The progress of one operation, as reports to a sink: the steps under way (nested, the
/// innermost shown), the line or list count for the text, and the work in estimated
/// milliseconds for the gauge and the time left. The gauge never moves back.
class ControllerProgress {
public:
    ControllerProgress(ControllerOperation operation, suite::ProgressSink& sink);
    ControllerProgress(const ControllerProgress&) = delete;
    ControllerProgress& operator=(const ControllerProgress&) = delete;

    /// A step shown while the object lives ("Borrando (puede tardar hasta 20 seg)", a program
    /// line); when it ends, the step around it shows again, unless the operation is ending
    /// with a failure or a cancel.
    class Step {
    public:
        Step(ControllerProgress& progress, std::string text);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ControllerProgress& progress_;
        int exceptionsAtStart_;  // a step ended by a failure or cancel reports nothing
    };

    /// How far: `done` of `total` items for the text, `workDone` of `workTotal` estimated
    /// milliseconds for the gauge (lines differ in cost: a raw code takes ten times a text
    /// line). One report.
    void Count(std::size_t done, std::size_t total, std::uint64_t workDone,
               std::uint64_t workTotal);
    /// The work is done: the steps that end after this report nothing, so the last thing read
    /// is the last step, not a wait for the controller that no longer comes.
    void Finished() { finished_ = true; }

private:
    void Report();

    ControllerOperation operation_;
    suite::ProgressSink& sink_;
    std::vector<std::string> steps_;  // innermost last
    std::size_t done_ = 0;
    std::size_t total_ = 0;
    std::uint64_t workDone_ = 0;
    std::uint64_t workTotal_ = 0;
    double shownFraction_ = 0;  // the gauge's furthest point so far
    bool finished_ = false;
};

}  // namespace tramelo
