#pragma once
// Undo and redo across the eight lists of a program. Every user's command that changes the
// lists (a cell edit, Agregar, Eliminar, Ordenar, Mezclar, Aprender, Recuperar, a paste) is
// one step. A step keeps the other state of what it changed: one cell's text, or a copy of
// the rows of the lists it touched; undoing and redoing exchange that state with the lists'
// own, so a step costs one copy however often it goes back and forth.
//
// The history also knows which state was last saved, loaded or read, and sets the program's
// modified flag from it after every undo and redo: undoing back to the saved state leaves the
// program unmodified.

#include "composer/model/program_model.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tramelo {

/// What an undo or redo changed: the lists to show again, and the one cell for a cell edit.
struct HistoryChange {
    std::vector<ListKind> lists;
    std::optional<std::size_t> row;
    std::optional<std::size_t> column;
    /// The program's file name after the change, when the step changed it.
    std::optional<std::string> fileName;
};

class EditHistory {
public:
    /// Steps beyond either limit drop the oldest ones.
    static constexpr std::size_t MaxSteps = 200;
    static constexpr std::size_t MaxBytes = 128 * 1024 * 1024;

    /// `program` outlives the history.
    explicit EditHistory(ProgramModel& program);

    /// The rows of some lists as a command is about to change them.
    class PendingStep {
    public:
        /// The command also gives the program another file name (reading it back from the
        /// controller leaves it without one): undoing the step gives the old name back.
        void RenamesFile(std::string before, std::string after)
        {
            fileNames_ = {std::move(before), std::move(after)};
        }

    private:
        friend class EditHistory;
        std::vector<std::pair<ListKind, ListModel::Rows>> before_;
        std::optional<std::pair<std::string, std::string>> fileNames_;
    };
    /// Copies the rows of `lists` before a command changes them.
    PendingStep Before(const std::vector<ListKind>& lists) const;
    /// Copies the rows of all eight lists (reading a whole program, merging).
    PendingStep BeforeAll() const;
    /// Keeps the command as a step when it changed any of the lists; true when kept.
    bool Record(PendingStep step);
    /// Keeps a user's edit of one cell, already made, with the text the cell held before.
    void RecordCellEdit(ListKind list, std::size_t row, std::size_t column, std::string before);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    /// Takes back the last step; nothing when there is none.
    std::optional<HistoryChange> Undo();
    /// Makes again the last step undone; nothing when there is none.
    std::optional<HistoryChange> Redo();

    /// Forgets every step: a new program, or one opened from a file.
    void Clear();
    /// The lists as they stand are the saved state (saved, loaded or read back).
    void MarkSaved();
    bool AtSavedState() const { return savedAt_ == done_; }

    std::size_t StepCount() const { return steps_.size(); }

private:
    struct Step {
        // A cell edit when `rows` and `fileNames` are empty: `cell` holds the text it does not show
        // now.
        ListKind cellList = ListKind::Buttons;
        std::size_t row = 0;
        std::size_t column = 0;
        std::string cell;
        std::vector<std::pair<ListKind, ListModel::Rows>> rows;
        // The file name the next exchange gives the program, and the one it takes away.
        std::optional<std::pair<std::string, std::string>> fileNames;
        std::size_t bytes = 0;
    };

    void Push(Step step);
    HistoryChange Exchange(Step& step);
    void FollowSavedState();

    ProgramModel& program_;
    std::deque<Step> steps_;
    std::size_t done_ = 0;                    // steps_[0, done_) are in effect
    std::optional<std::size_t> savedAt_ = 0;  // none once the saved state cannot come back
    std::size_t bytes_ = 0;
};

}  // namespace tramelo
