#pragma once
// One undoable change of a project each: what it does and how it is taken back. Pages are
// named by index (names need not be unique). A step is reverted only on the state it left, so
// each holds just enough of the "before" to restore it exactly.

#include "mapper/project/project.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vistrel {

/// What a step changed, so the window can show it afterwards.
struct EditPlace {
    std::optional<std::size_t> page;  ///< the page changed, or nothing for the project's own fields
    std::optional<std::size_t> region;  ///< the region changed on that page, when one still exists
    bool pageList = false;              ///< pages added, removed or renamed: menus need rebuilding
    /// Every region changed on that page when a step changed several (`region` is the first).
    std::vector<std::size_t> regions;
};

class EditStep {
public:
    virtual ~EditStep() = default;
    virtual void Apply(Project& project) const = 0;
    virtual void Revert(Project& project) const = 0;
    /// Where the project shows the change once applied (`applied`) or reverted.
    virtual EditPlace Place(bool applied) const = 0;
    /// True when applying would change nothing (such a step is not recorded).
    virtual bool ChangesNothing() const { return false; }
};

/// A new region at that index of a page (the page's region count for one drawn by the user).
std::unique_ptr<EditStep> AddRegionStep(std::size_t page, std::size_t index, const Region& region);
/// The region at that index removed; `removed` is the region as it stands.
std::unique_ptr<EditStep> RemoveRegionStep(std::size_t page, std::size_t index,
                                           const Region& removed);
/// A region's rectangle or function changed (moved, resized, aligned, bound to a function).
std::unique_ptr<EditStep> ChangeRegionStep(std::size_t page, std::size_t index,
                                           const Region& before, const Region& after);
/// Several steps on one page taken and undone as one (a command on every selected region):
/// applied in order, reverted in reverse order. Steps that change nothing are left out; a group
/// of none changes nothing. Removals must come in descending index order, insertions ascending.
std::unique_ptr<EditStep> GroupStep(std::vector<std::unique_ptr<EditStep>> steps);

/// A new page at the end of the project.
std::unique_ptr<EditStep> AddPageStep(const Page& page);
/// The page at that index removed, clearing the initial page when it named it.
std::unique_ptr<EditStep> RemovePageStep(const Project& project, std::size_t index);
/// The page at that index replaced as a whole (name, picture, initial function).
std::unique_ptr<EditStep> ReplacePageStep(std::size_t index, const Page& before, const Page& after);

/// The project's own fields, as the project dialog edits them.
struct ProjectFields {
    std::string installation;
    std::string initialPage;
    Orientation orientation = Orientation::Horizontal;
    friend bool operator==(const ProjectFields&, const ProjectFields&) = default;
};
ProjectFields FieldsOf(const Project& project);
std::unique_ptr<EditStep> ProjectFieldsStep(const ProjectFields& before,
                                            const ProjectFields& after);

}  // namespace vistrel
