/*
 * Checks that edits to a project can be undone and redone exactly. A table of edit builders makes
 * steps from the current project; EditHistory applies each one with Do and takes it back or
 * repeats it with Undo and Redo. States are compared as whole projects, against a copy or a
 * freshly built saved project, so a side effect anywhere in the project shows up. The later tests
 * cover what is not recorded, the place an undo reports, and the limit on the number of steps.
 */
#include "mapper/editing/edit_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vistrel {
namespace {

// Region i spans 10 * i to 10 * i + 5 and carries i in its function, so region 2 runs from 20 to
// 25. No two are alike, and a region put back at the wrong index makes the comparison fail.
std::unique_ptr<Page> MakePage(const std::string& name, int regions)
{
    auto page = std::make_unique<Page>(name);
    page->SetPictureBlank(400, 200, name + ".png");
    for (int i = 0; i < regions; ++i)
        page->AddRegion(
            Region(10 * i, 10, 10 * i + 5, 20, {"Sala", std::to_string(i), "", "wifi", ""}));
    return page;
}

// Pages 0 and 2 share the name "Inicio", and page 1 is the initial page. Each call builds an equal
// project, which makes it usable as the expected state too.
Project SavedProject()
{
    Project project;
    project.SetFilePath("/proyectos/casa.xml");
    project.SetInstallation("Casa");
    project.SetInitialPage("Luces");
    project.AddPage(MakePage("Inicio", 3));
    project.AddPage(MakePage("Luces", 2));
    project.AddPage(MakePage("Inicio", 1));
    // Last, because the pages and fields set above would otherwise leave the project counted as
    // modified.
    project.MarkSaved();
    return project;
}

// Every kind of edit the editor makes, as it makes it on the saved project.
struct EditCase {
    const char* name;
    // A function rather than a ready step, because a step is built with the values it replaces and
    // these must come from the project as it is when the edit is made.
    std::function<std::unique_ptr<EditStep>(const Project&)> step;
};

// The order matters to the test that applies all of these to one project: the indices must stay
// valid after the earlier edits. Page 0 goes from three regions to four, then three, then one, and
// the grouped edits come while regions 0 and 2 still exist.
const EditCase Edits[] = {
    {"create a region",
     [](const Project&) {
         // Index 3 is the end of page 0, which starts with regions 0 to 2.
         return AddRegionStep(0, 3, Region(5, 5, 50, 50));
     }},
    {"move a region",
     [](const Project& p) {
         Region moved = p.PageAt(0).Regions()[1];
         moved.SetRect(moved.Left() + 2, moved.Top(), moved.Right() + 2, moved.Bottom());
         return ChangeRegionStep(0, 1, p.PageAt(0).Regions()[1], moved);
     }},
    {"change a function",
     [](const Project& p) {
         Region bound = p.PageAt(1).Regions()[0];
         bound.SetBoundFunction({"Cocina", "7", "/back", "bt", "AA:BB"});
         return ChangeRegionStep(1, 0, p.PageAt(1).Regions()[0], bound);
     }},
    {"delete a region",
     [](const Project& p) {
         return RemoveRegionStep(0, 1, p.PageAt(0).Regions()[1]);
     }},
    {"move several regions at once",
     [](const Project& p) {
         std::vector<std::unique_ptr<EditStep>> steps;
         for (std::size_t i : {0u, 2u}) {
             Region moved = p.PageAt(0).Regions()[i];
             moved.SetRect(moved.Left() + 3, moved.Top() + 1, moved.Right() + 3,
                           moved.Bottom() + 1);
             steps.push_back(ChangeRegionStep(0, i, p.PageAt(0).Regions()[i], moved));
         }
         return GroupStep(std::move(steps));
     }},
    {"delete several regions at once",
     [](const Project& p) {
         std::vector<std::unique_ptr<EditStep>> steps;
         // Highest index first: taking out region 0 before region 2 would shift the latter to
         // index 1, and the step would name the wrong place.
         for (std::size_t i : {2u, 0u})
             steps.push_back(RemoveRegionStep(0, i, p.PageAt(0).Regions()[i]));
         return GroupStep(std::move(steps));
     }},
    {"paste several regions",
     [](const Project& p) {
         std::vector<std::unique_ptr<EditStep>> steps;
         const std::size_t count = p.PageAt(1).Regions().size();
         // Each step appends behind the one before it, so on the saved project, with two regions
         // on page 1, the indices are 2, 3 and 4.
         for (std::size_t i = 0; i < 3; ++i)
             steps.push_back(AddRegionStep(1, count + i,
                                           Region(100, 10 * static_cast<int>(i), 150, 40,
                                                  {"Cocina", "9", "", "bt", "AA:BB"})));
         return GroupStep(std::move(steps));
     }},
    {"add a page",
     [](const Project&) {
         return AddPageStep(*MakePage("Nueva", 0));
     }},
    {"delete the initial page",
     [](const Project& p) {
         // This step gets the whole project, as the removal also clears the project's initial page
         // name, which undo has to bring back.
         return RemovePageStep(p, 1);
     }},
    {"delete a page of a repeated name",
     [](const Project& p) {
         // Page 0 has the same name, so undo has to go by the index and not by the name.
         return RemovePageStep(p, 2);
     }},
    {"edit a page",
     [](const Project& p) {
         Page edited = p.PageAt(1);
         edited.SetName("Luces de la sala");
         edited.SetPictureBlank(800, 600, "sala.png");
         edited.SetInitialFunction({"Sala", "1", "", "wifi", ""});
         return ReplacePageStep(1, p.PageAt(1), edited);
     }},
    {"change the project's fields",
     [](const Project& p) {
         return ProjectFieldsStep(FieldsOf(p), {"Casa de campo", "Inicio", Orientation::Vertical});
     }},
};

TEST(EditHistory, EachEditIsUndoneToTheSavedStateAndRedoneToTheEditedOne)
{
    for (const auto& edit : Edits) {
        SCOPED_TRACE(edit.name);
        Project project = SavedProject();
        EditHistory history;
        // The step is built from the project before Do changes it, so it holds the old values.
        ASSERT_TRUE(history.Do(project, edit.step(project)));
        EXPECT_TRUE(project.IsModified());
        const Project edited = project.Copy();

        ASSERT_TRUE(history.Undo(project));
        EXPECT_FALSE(project.IsModified())
            << "the modified flag follows undo back to the saved state";
        EXPECT_TRUE(project.Equals(SavedProject()));
        EXPECT_FALSE(history.CanUndo());

        ASSERT_TRUE(history.Redo(project));
        EXPECT_TRUE(project.Equals(edited));
        EXPECT_TRUE(project.IsModified());
        EXPECT_FALSE(history.CanRedo());
    }
}

TEST(EditHistory, StepsAreUndoneInReverseOrderOneCommandAtATime)
{
    Project project = SavedProject();
    EditHistory history;
    std::vector<Project> states;
    for (const auto& edit : Edits) {
        // Copied before the edit: states[i] is what undoing edit i must give back.
        states.push_back(project.Copy());
        history.Do(project, edit.step(project));
    }
    // Backwards through the copies, one Undo for each table entry; a group counts as one command
    // however many steps it holds.
    for (auto state = states.rbegin(); state != states.rend(); ++state) {
        ASSERT_TRUE(history.Undo(project));
        EXPECT_TRUE(project.Equals(*state));
    }
    EXPECT_FALSE(history.Undo(project)) << "nothing more to undo";
    EXPECT_FALSE(project.IsModified());
}

TEST(EditHistory, DeletingThePageNamedInitialRestoresItsNameOnUndo)
{
    Project project = SavedProject();
    EditHistory history;
    history.Do(project, RemovePageStep(project, 1));
    EXPECT_EQ(project.InitialPage(), "");
    EXPECT_EQ(project.PageCount(), 2u);
    const auto place = history.Undo(project);
    EXPECT_EQ(project.InitialPage(), "Luces");
    EXPECT_EQ(project.PageAt(1).Name(), "Luces");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->page, 1u) << "the window shows the page that came back";

    // "Luces" moves from index 1 to 0 here, yet remains the initial page because that is kept by
    // name.
    history.Do(project, RemovePageStep(project, 0));
    EXPECT_EQ(project.InitialPage(), "Luces") << "another page went: the initial page stays";
}

TEST(EditHistory, ANewEditDropsWhatCouldBeRedoneAndAnEmptyEditIsNotRecorded)
{
    Project project = SavedProject();
    EditHistory history;
    history.Do(project, AddRegionStep(0, 3, Region(1, 1, 20, 20)));
    history.Undo(project);
    EXPECT_TRUE(history.CanRedo());
    history.Do(project, RemoveRegionStep(0, 0, project.PageAt(0).Regions()[0]));
    EXPECT_FALSE(history.CanRedo());

    const Region same = project.PageAt(0).Regions()[0];
    // Old and new region are equal, so there is nothing to record and Do returns a false result.
    EXPECT_FALSE(history.Do(project, ChangeRegionStep(0, 0, same, same)))
        << "a click without a move";
    // A single undo empties the history, which shows that the unchanged edit left no entry.
    history.Undo(project);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(project.IsModified());
}

TEST(EditHistory, AGroupTellsEveryRegionItChangedAndAnEmptyGroupIsNotRecorded)
{
    Project project = SavedProject();
    EditHistory history;
    std::vector<std::unique_ptr<EditStep>> removals;
    for (std::size_t i : {2u, 0u})
        removals.push_back(RemoveRegionStep(0, i, project.PageAt(0).Regions()[i]));
    ASSERT_TRUE(history.Do(project, GroupStep(std::move(removals))));
    EXPECT_EQ(project.PageAt(0).Regions().size(), 1u);
    const auto place = history.Undo(project);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->page, 0u);
    // The removals ran as 2, 0 but the places are told in ascending order. Undo puts region 0 back
    // first, so index 2 is valid again when its region returns.
    EXPECT_EQ(place->regions, (std::vector<std::size_t>{0, 2})) << "both come back selected";
    EXPECT_EQ(place->region, 0u);

    const Region same = project.PageAt(0).Regions()[1];
    std::vector<std::unique_ptr<EditStep>> unchanged;
    unchanged.push_back(ChangeRegionStep(0, 1, same, same));
    // A group is judged by its steps: one that holds nothing but unchanged edits is dropped just
    // like one with no steps.
    EXPECT_FALSE(history.Do(project, GroupStep(std::move(unchanged))));
    EXPECT_FALSE(history.Do(project, GroupStep({})));
}

TEST(EditHistory, ClearForgetsEverythingAndTheLimitDropsTheOldestSteps)
{
    Project project = SavedProject();
    EditHistory history(3);
    for (int i = 0; i < 5; ++i)
        history.Do(project,
                   AddRegionStep(0, project.PageAt(0).Regions().size(), Region(i, i, 30, 30)));
    int undone = 0;
    while (history.Undo(project))
        ++undone;
    EXPECT_EQ(undone, 3);
    // Three regions plus five added make eight; the three undos allowed by the limit leave five.
    EXPECT_EQ(project.PageAt(0).Regions().size(), 5u) << "the two oldest creations stay";

    // Three undone steps could still be redone at this point, and Clear has to drop those as well.
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

}  // namespace
}  // namespace vistrel
