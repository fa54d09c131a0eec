#pragma once
// Undo and redo over one project: every edit goes through Do as one step; Undo and Redo walk
// the steps back and forth. The project's modified flag needs no help: it compares with the
// saved state, so undoing back to it makes the project unmodified again.

#include "mapper/editing/edit_steps.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>

namespace vistrel {

class EditHistory {
public:
    /// Steps kept for undo; the oldest are forgotten beyond this.
    static constexpr std::size_t DefaultLimit = 1000;

    explicit EditHistory(std::size_t limit = DefaultLimit);

    /// Applies the step to the project and records it; the steps that could be redone are
    /// dropped. A step that changes nothing is neither applied nor recorded (returns false).
    bool Do(Project& project, std::unique_ptr<EditStep> step);

    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    /// Takes back the latest step; nothing when there is none.
    std::optional<EditPlace> Undo(Project& project);
    /// Applies again the latest step taken back; nothing when there is none.
    std::optional<EditPlace> Redo(Project& project);

    /// Forgets every step (another project was opened or started).
    void Clear();

private:
    std::size_t limit_;
    std::deque<std::unique_ptr<EditStep>> done_;
    std::deque<std::unique_ptr<EditStep>> undone_;
};

}  // namespace vistrel
