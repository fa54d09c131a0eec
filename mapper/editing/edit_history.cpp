/*
 * Keeps two stacks of owned steps, newest at the back. Do applies a step and pushes it on done_;
 * Undo moves the newest from there to undone_ and Redo moves it back, so a step is always in the
 * state its next call expects.
 */
#include "mapper/editing/edit_history.h"

#include <algorithm>

namespace vistrel {

// A limit of 0 becomes 1, so the latest edit can still be undone.
EditHistory::EditHistory(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

bool EditHistory::Do(Project& project, std::unique_ptr<EditStep> step)
{
    if (!step || step->ChangesNothing())
        return false;
    step->Apply(project);
    done_.push_back(std::move(step));
    // Undo and Redo only move steps between the stacks, so trimming here is enough to keep both
    // together within the limit.
    if (done_.size() > limit_)
        done_.pop_front();
    // The undone steps hold indexes into the state this edit has just replaced, so they could no
    // longer be applied correctly.
    undone_.clear();
    return true;
}

std::optional<EditPlace> EditHistory::Undo(Project& project)
{
    if (done_.empty())
        return std::nullopt;
    auto step = std::move(done_.back());
    done_.pop_back();
    step->Revert(project);
    const EditPlace place = step->Place(false);
    undone_.push_back(std::move(step));
    return place;
}

std::optional<EditPlace> EditHistory::Redo(Project& project)
{
    if (undone_.empty())
        return std::nullopt;
    auto step = std::move(undone_.back());
    undone_.pop_back();
    step->Apply(project);
    const EditPlace place = step->Place(true);
    done_.push_back(std::move(step));
    return place;
}

void EditHistory::Clear()
{
    done_.clear();
    undone_.clear();
}

}  // namespace vistrel
