/*
 * Keeps steps in a deque that done_ divides into those in effect and those undone. A command
 * copies rows with Before, changes the lists and hands the copies to Record; a cell edit reports
 * itself afterwards through RecordCellEdit. Both paths end in Push, which enforces the limits.
 * Undo and Redo pass one step through the same Exchange, then derive the program's modified flag
 * from savedAt_.
 */
#include "composer/model/edit_history.h"

#include <utility>

namespace tramelo {

EditHistory::EditHistory(ProgramModel& program) : program_(program) {}

EditHistory::PendingStep EditHistory::Before(const std::vector<ListKind>& lists) const
{
    PendingStep step;
    for (const ListKind kind : lists)
        step.before_.emplace_back(kind, program_.List(kind).CopyRows());
    return step;
}

EditHistory::PendingStep EditHistory::BeforeAll() const
{
    return Before(std::vector<ListKind>(ProgramListOrder.begin(), ProgramListOrder.end()));
}

bool EditHistory::Record(PendingStep pending)
{
    Step step;
    for (auto& [kind, rows] : pending.before_) {
        if (program_.List(kind).HasRows(rows))
            continue;  // this list came out as it went in
        step.bytes += rows.ApproximateBytes();
        step.rows.emplace_back(kind, std::move(rows));
    }
    if (pending.fileNames_ && pending.fileNames_->first != pending.fileNames_->second) {
        step.bytes += pending.fileNames_->first.size() + pending.fileNames_->second.size();
        step.fileNames = std::move(pending.fileNames_);
    }
    if (step.rows.empty() && !step.fileNames)
        return false;
    Push(std::move(step));
    return true;
}

void EditHistory::RecordCellEdit(ListKind list, std::size_t row, std::size_t column,
                                 std::string before)
{
    // Returning before Push also leaves the steps that can still be redone in place.
    if (program_.List(list).Cell(row, column) == before)
        return;
    Step step;
    step.cellList = list;
    step.row = row;
    step.column = column;
    step.bytes = sizeof(Step) + before.size();
    step.cell = std::move(before);
    Push(std::move(step));
}

void EditHistory::Push(Step step)
{
    // A new step after undoing drops what could have been redone; the saved state may go
    // with it.
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    // Saved at 5, undone to 3, then a new step: state 5 lay among the dropped steps and is gone. A
    // saved state at 3 or below can still be reached by undoing.
    if (savedAt_ && *savedAt_ > done_)
        savedAt_.reset();
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++done_;
    // The oldest steps go first; the newest is always kept, however large.
    while (steps_.size() > 1 && (steps_.size() > MaxSteps || bytes_ > MaxBytes)) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        --done_;
        // savedAt_ counts from the front of the deque, so it shifts together with done_. At 0 it
        // stood before the step just dropped, which undoing can no longer reach.
        if (savedAt_) {
            if (*savedAt_ == 0)
                savedAt_.reset();
            else
                --*savedAt_;
        }
    }
}

HistoryChange EditHistory::Exchange(Step& step)
{
    HistoryChange change;
    if (step.fileNames) {
        // The first name is the one to give now; the swap readies the other for the opposite
        // direction.
        change.fileName = step.fileNames->first;
        std::swap(step.fileNames->first, step.fileNames->second);
    }
    if (step.rows.empty() && !step.fileNames) {
        ListModel& list = program_.List(step.cellList);
        std::string shown = list.Cell(step.row, step.column);
        list.SetCell(step.row, step.column, std::move(step.cell));
        step.cell = std::move(shown);
        change.lists.push_back(step.cellList);
        change.row = step.row;
        change.column = step.column;
        return change;
    }
    for (auto& [kind, rows] : step.rows) {
        program_.List(kind).SwapRows(rows);
        change.lists.push_back(kind);
    }
    return change;
}

std::optional<HistoryChange> EditHistory::Undo()
{
    if (!CanUndo())
        return std::nullopt;
    // The last step in effect sits at done_ - 1, so Undo lowers done_ before the exchange, while
    // Redo exchanges at done_ and then raises it. FollowSavedState compares done_ with savedAt_
    // and must come after the move.
    --done_;
    HistoryChange change = Exchange(steps_[done_]);
    FollowSavedState();
    return change;
}

std::optional<HistoryChange> EditHistory::Redo()
{
    if (!CanRedo())
        return std::nullopt;
    HistoryChange change = Exchange(steps_[done_]);
    ++done_;
    FollowSavedState();
    return change;
}

void EditHistory::FollowSavedState()
{
    program_.SetModified(!AtSavedState());
}

void EditHistory::Clear()
{
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    // An empty history counts as the saved state. The program's own modified flag is not touched
    // here or in MarkSaved.
    savedAt_ = 0;
}

void EditHistory::MarkSaved()
{
    savedAt_ = done_;
}

}  // namespace tramelo
