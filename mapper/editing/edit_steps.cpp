/*
 * Each kind of edit is a small class, hidden behind a factory function, that stores indexes and
 * copies of regions, pages or fields rather than pointers into the project. Apply and Revert write
 * those copies back, and Place tells the caller what to show afterwards. Steps don't check that
 * the project is in the expected state: they rely on being applied and reverted strictly in turn,
 * last done first undone. A group combines other steps under the same interface.
 */
#include "mapper/editing/edit_steps.h"

#include <algorithm>

namespace vistrel {
namespace {

// Revert removes whatever lies at the index, which is the added region only while later edits have
// been undone first.
class AddRegion final : public EditStep {
public:
    AddRegion(std::size_t page, std::size_t index, const Region& region)
        : page_(page), index_(index), region_(region)
    {}
    void Apply(Project& project) const override
    {
        project.PageAt(page_).InsertRegion(index_, region_);
    }
    void Revert(Project& project) const override { project.PageAt(page_).RemoveRegion(index_); }
    EditPlace Place(bool applied) const override
    {
        // The region is named only while it exists: after a revert that index is free or belongs
        // to another region.
        return {page_, applied ? std::optional<std::size_t>(index_) : std::nullopt, false, {}};
    }

private:
    std::size_t page_;
    std::size_t index_;
    Region region_;
};

// The mirror of AddRegion: the stored copy is the only source for bringing the region back, and
// the region can be shown only after a revert.
class RemoveRegion final : public EditStep {
public:
    RemoveRegion(std::size_t page, std::size_t index, const Region& removed)
        : page_(page), index_(index), removed_(removed)
    {}
    void Apply(Project& project) const override { project.PageAt(page_).RemoveRegion(index_); }
    void Revert(Project& project) const override
    {
        project.PageAt(page_).InsertRegion(index_, removed_);
    }
    EditPlace Place(bool applied) const override
    {
        return {page_, applied ? std::nullopt : std::optional<std::size_t>(index_), false, {}};
    }

private:
    std::size_t page_;
    std::size_t index_;
    Region removed_;
};

// The region keeps its index in both directions, so Place names it either way.
class ChangeRegion final : public EditStep {
public:
    ChangeRegion(std::size_t page, std::size_t index, const Region& before, const Region& after)
        : page_(page), index_(index), before_(before), after_(after)
    {}
    void Apply(Project& project) const override { Set(project, after_); }
    void Revert(Project& project) const override { Set(project, before_); }
    EditPlace Place(bool) const override { return {page_, index_, false, {}}; }
    bool ChangesNothing() const override { return before_ == after_; }

private:
    void Set(Project& project, const Region& region) const
    {
        // Rectangle and function are both written whichever of them changed, so one kind of step
        // serves moving, resizing and binding.
        auto& page = project.PageAt(page_);
        page.SetRegionRect(index_, region.Left(), region.Top(), region.Right(), region.Bottom());
        page.SetRegionFunction(index_, region.BoundFunction());
    }

    std::size_t page_;
    std::size_t index_;
    Region before_;
    Region after_;
};

// Owns its steps and presents them as one, so a single undo takes back the whole command.
class Group final : public EditStep {
public:
    explicit Group(std::vector<std::unique_ptr<EditStep>> steps)
    {
        // Null steps are dropped along with those that change nothing, so the loops below can call
        // every step unchecked.
        for (auto& step : steps)
            if (step && !step->ChangesNothing())
                steps_.push_back(std::move(step));
    }
    void Apply(Project& project) const override
    {
        // Each step sees the indexes left by the one before. Removing regions 5 and then 2 works;
        // removing 2 first would move region 5 to index 4 and the second step would take the wrong
        // one.
        for (const auto& step : steps_)
            step->Apply(project);
    }
    void Revert(Project& project) const override
    {
        // Reverse order gives each step the state it left: after removing 5 and then 2, region 2
        // is inserted first and 5 then fits its old index.
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step)
            (*step)->Revert(project);
    }
    EditPlace Place(bool applied) const override
    {
        EditPlace place;
        for (const auto& step : steps_) {
            const EditPlace one = step->Place(applied);
            // The first step that names a page decides for the group, which relies on the steps
            // sharing one page.
            if (!place.page)
                place.page = one.page;
            place.pageList = place.pageList || one.pageList;
            if (one.region)
                place.regions.push_back(*one.region);
        }
        // Removals run from the highest index down, so undoing them collects 5, 2. Sorting gives
        // 2, 5 and makes `region` the lowest index. Applied removals name no region and leave both
        // empty.
        std::sort(place.regions.begin(), place.regions.end());
        if (!place.regions.empty())
            place.region = place.regions.front();
        return place;
    }
    bool ChangesNothing() const override { return steps_.empty(); }

private:
    std::vector<std::unique_ptr<EditStep>> steps_;
};

class AddPage final : public EditStep {
public:
    explicit AddPage(const Page& page) : page_(page) {}
    // A fresh copy is handed over each time, because the project owns the page it receives and a
    // redo needs another one.
    void Apply(Project& project) const override { project.AddPage(std::make_unique<Page>(page_)); }
    // The page was appended, and later edits are already undone, so it is the last one again.
    void Revert(Project& project) const override { project.TakePage(project.PageCount() - 1); }
    EditPlace Place(bool) const override { return {std::nullopt, std::nullopt, true, {}}; }

private:
    Page page_;
};

// The constructor copies the page and the initial page's name from the project, so the step must
// be created before the page is removed.
class RemovePage final : public EditStep {
public:
    RemovePage(const Project& project, std::size_t index)
        : index_(index), page_(project.PageAt(index)), initialPage_(project.InitialPage())
    {}
    void Apply(Project& project) const override
    {
        project.TakePage(index_);
        // The comparison is by name, so removing a page with another name leaves the initial page
        // alone.
        if (initialPage_ == page_.Name())
            project.SetInitialPage({});
    }
    void Revert(Project& project) const override
    {
        project.InsertPage(index_, std::make_unique<Page>(page_));
        // Restoring the stored name is right in both cases: it undoes the clearing, or writes the
        // value already there.
        project.SetInitialPage(initialPage_);
    }
    EditPlace Place(bool applied) const override
    {
        return {
            applied ? std::nullopt : std::optional<std::size_t>(index_), std::nullopt, true, {}};
    }

private:
    std::size_t index_;
    Page page_;
    std::string initialPage_;
};

// Holds both versions of the page whole, so neither direction depends on which part was edited.
class ReplacePage final : public EditStep {
public:
    ReplacePage(std::size_t index, const Page& before, const Page& after)
        : index_(index), before_(before), after_(after)
    {}
    void Apply(Project& project) const override { Put(project, after_); }
    void Revert(Project& project) const override { Put(project, before_); }
    EditPlace Place(bool) const override { return {index_, std::nullopt, true, {}}; }
    bool ChangesNothing() const override
    {
        // The fallback size is compared beside the content, so a page that differs only in it
        // still counts as changed and is recorded.
        return before_.SameContent(after_) && before_.FallbackWidth() == after_.FallbackWidth() &&
               before_.FallbackHeight() == after_.FallbackHeight();
    }

private:
    void Put(Project& project, const Page& page) const
    {
        // Taking the old page out first and inserting at the same index leaves the other pages'
        // indexes unchanged, which other recorded steps depend on.
        project.TakePage(index_);
        project.InsertPage(index_, std::make_unique<Page>(page));
    }

    std::size_t index_;
    Page before_;
    Page after_;
};

// Writes all three fields in both directions, whichever changed. Place names no page but asks for
// the page menus to be rebuilt.
class ChangeProperties final : public EditStep {
public:
    ChangeProperties(const ProjectFields& before, const ProjectFields& after)
        : before_(before), after_(after)
    {}
    void Apply(Project& project) const override { Set(project, after_); }
    void Revert(Project& project) const override { Set(project, before_); }
    EditPlace Place(bool) const override { return {std::nullopt, std::nullopt, true, {}}; }
    bool ChangesNothing() const override { return before_ == after_; }

private:
    static void Set(Project& project, const ProjectFields& properties)
    {
        project.SetInstallation(properties.installation);
        project.SetInitialPage(properties.initialPage);
        project.SetScreenOrientation(properties.orientation);
    }

    ProjectFields before_;
    ProjectFields after_;
};

}  // namespace

std::unique_ptr<EditStep> AddRegionStep(std::size_t page, std::size_t index, const Region& region)
{
    return std::make_unique<AddRegion>(page, index, region);
}

std::unique_ptr<EditStep> RemoveRegionStep(std::size_t page, std::size_t index,
                                           const Region& removed)
{
    return std::make_unique<RemoveRegion>(page, index, removed);
}

std::unique_ptr<EditStep> ChangeRegionStep(std::size_t page, std::size_t index,
                                           const Region& before, const Region& after)
{
    return std::make_unique<ChangeRegion>(page, index, before, after);
}

std::unique_ptr<EditStep> GroupStep(std::vector<std::unique_ptr<EditStep>> steps)
{
    return std::make_unique<Group>(std::move(steps));
}

std::unique_ptr<EditStep> AddPageStep(const Page& page)
{
    return std::make_unique<AddPage>(page);
}

std::unique_ptr<EditStep> RemovePageStep(const Project& project, std::size_t index)
{
    return std::make_unique<RemovePage>(project, index);
}

std::unique_ptr<EditStep> ReplacePageStep(std::size_t index, const Page& before, const Page& after)
{
    return std::make_unique<ReplacePage>(index, before, after);
}

ProjectFields FieldsOf(const Project& project)
{
    // The order must match the members of ProjectFields: the first two are both strings, so
    // swapping them would still compile.
    return {project.Installation(), project.InitialPage(), project.ScreenOrientation()};
}

std::unique_ptr<EditStep> ProjectFieldsStep(const ProjectFields& before, const ProjectFields& after)
{
    return std::make_unique<ChangeProperties>(before, after);
}

}  // namespace vistrel
