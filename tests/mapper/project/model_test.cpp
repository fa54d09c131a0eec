/*
 * Checks the project model in memory: rectangles put in order when written, pages that hold
 * regions by index, and a project that holds pages by position and name. Most project tests take
 * the two-page project from MakeProject, change one thing and look at what the project answers.
 * IsModified depends on the copy taken by MarkSaved, so a test about changes has to call MarkSaved
 * before it edits. Pages are handed over as unique_ptr, and from then on the tests reach them
 * through the project.
 */
#include "mapper/project/project.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Pages made here differ just in name and picture. The region is already in order (10 < 110, 20 <
// 60), so a test that writes one other edge changes that edge alone.
std::unique_ptr<Page> MakePage(const std::string& name, const std::string& picture)
{
    auto page = std::make_unique<Page>(name);
    page->SetPictureBlank(DialogPictureWidth, DialogPictureHeight, picture);
    page->SetInitialFunction({"Sala", "1", "", "wifi", ""});
    page->AddRegion(Region(10, 20, 110, 60, {"Sala", "2", "Otra", "bt", "AA:BB"}));
    return page;
}

// The result has not been marked as saved, so it is no starting point for an IsModified check
// until MarkSaved is called.
Project MakeProject()
{
    Project project;
    project.SetFilePath("/proyectos/casa.xml");
    project.SetInstallation("Casa");
    // The initial page is stored as a name, so it can be set before a page of that name has been
    // added.
    project.SetInitialPage("Inicio");
    project.SetScreenOrientation(Orientation::Vertical);
    project.AddPage(MakePage("Inicio", "inicio.png"));
    project.AddPage(MakePage("Luces", "luces.png"));
    return project;
}

// Both ways to write a rectangle are covered: the constructor, given the right and bottom edges
// first, and SetRect.
TEST(Region, EveryWriteNormalisesTheRectangle)
{
    Region region(110, 60, 10, 20);
    EXPECT_EQ(region.Left(), 10);
    EXPECT_EQ(region.Top(), 20);
    EXPECT_EQ(region.Right(), 110);
    EXPECT_EQ(region.Bottom(), 60);
    // Each axis is sorted for itself: -5 and -50 become left -50 and right -5, while 7 and -7
    // become top -7 and bottom 7. Negative values are kept, not cut to zero.
    region.SetRect(-5, 7, -50, -7);
    EXPECT_EQ(region.Left(), -50);
    EXPECT_EQ(region.Top(), -7);
    EXPECT_EQ(region.Right(), -5);
    EXPECT_EQ(region.Bottom(), 7);
}

TEST(Page, RegionOperationsKeepIndexesAndIgnoreOnesPastTheEnd)
{
    Page page("P");
    page.AddRegion(Region(0, 0, 1, 1));
    page.AddRegion(Region(2, 2, 3, 3));
    page.AddRegion(Region(4, 4, 5, 5));
    // The corners come in reverse, so this also shows that a write by index normalises: 30, 40,
    // 20, 10 is stored as 20, 10, 30, 40.
    page.SetRegionRect(1, 30, 40, 20, 10);
    page.SetRegionFunction(1, {"S", "7", "", "wifi", ""});
    EXPECT_EQ(page.Regions()[1], Region(20, 10, 30, 40, {"S", "7", "", "wifi", ""}));
    page.RemoveRegion(0);
    ASSERT_EQ(page.Regions().size(), 2u);
    EXPECT_EQ(page.Regions()[0].Left(), 20) << "later regions move up by one";
    // Two regions remain, so 5 and 9 are past the end; both calls must return without throwing and
    // without adding a region.
    page.RemoveRegion(5);
    page.SetRegionRect(9, 0, 0, 0, 0);
    EXPECT_EQ(page.Regions().size(), 2u);
}

TEST(Project, ClearEmptiesEverythingAndMakesItHorizontal)
{
    Project project = MakeProject();
    // Without a saved copy the project would count as modified before Clear, and the last check
    // would prove nothing.
    project.MarkSaved();
    project.Clear();
    EXPECT_TRUE(project.IsEmpty());
    EXPECT_EQ(project.ScreenOrientation(), Orientation::Horizontal);
    EXPECT_TRUE(project.InitialPage().empty());
    EXPECT_TRUE(project.IsModified()) << "the saved copy is gone";
}

TEST(Project, IsEmptyOnlyWithoutNameFileAndPages)
{
    Project project;
    EXPECT_TRUE(project.IsEmpty());
    project.SetFilePath("ilegible.xml");
    EXPECT_FALSE(project.IsEmpty()) << "a chosen but unreadable file counts";
    // Taking the path away again leaves the page as the one thing that can make the project not
    // empty.
    project.SetFilePath({});
    project.AddPage(std::make_unique<Page>("P"));
    EXPECT_FALSE(project.IsEmpty());
}

TEST(Project, CopyIsDeepAndEqual)
{
    Project project = MakeProject();
    Project copy = project.Copy();
    EXPECT_TRUE(copy.Equals(project));
    // Moves the bottom edge from 60 to 61 in the copy. If the two projects shared their pages, the
    // original would show 61 as well.
    copy.PageAt(0).SetRegionRect(0, 10, 20, 110, 61);
    EXPECT_FALSE(copy.Equals(project));
    EXPECT_EQ(project.PageAt(0).Regions()[0].Bottom(), 60);
    EXPECT_TRUE(copy.IsModified()) << "a copy has no saved copy";
}

// Each edit runs on a newly built and saved project, so no edit can hide behind an earlier one. A
// stored field added to the model needs its own row here.
TEST(Project, EqualsLooksAtEveryStoredField)
{
    using Edit = void (*)(Project&);
    // The lambdas capture nothing, which lets them convert to the plain function pointer type of
    // the table.
    const std::pair<const char*, Edit> edits[] = {
        {"file path",
         [](Project& p) {
             p.SetFilePath("otro.xml");
         }},
        {"installation",
         [](Project& p) {
             // The edits are as small as they can be: a trailing space here, a capital letter, one
             // pixel or one last character further down. A comparison that trims or ignores case
             // would fail.
             p.SetInstallation("Casa ");
         }},
        {"initial page",
         [](Project& p) {
             p.SetInitialPage("Luces");
         }},
        {"orientation",
         [](Project& p) {
             p.SetScreenOrientation(Orientation::Horizontal);
         }},
        {"page added",
         [](Project& p) {
             p.AddPage(std::make_unique<Page>("Nueva"));
         }},
        {"page name",
         [](Project& p) {
             p.PageAt(1).SetName("luces");
         }},
        {"picture file",
         [](Project& p) {
             // The size stays at the 400 x 200 that MakePage gives, so the file name is the only
             // difference.
             p.PageAt(1).SetPictureBlank(400, 200, "otra.png");
         }},
        {"initial function",
         [](Project& p) {
             p.PageAt(0).SetInitialFunction({"Sala", "1", "", "bt", ""});
         }},
        {"region added",
         [](Project& p) {
             p.PageAt(0).AddRegion(Region());
         }},
        {"region moved one pixel",
         [](Project& p) {
             p.PageAt(0).SetRegionRect(0, 11, 20, 110, 60);
         }},
        {"region function",
         [](Project& p) {
             p.PageAt(0).SetRegionFunction(0, {"Sala", "2", "Otra", "bt", "AA:BC"});
         }},
        {"region removed",
         [](Project& p) {
             p.PageAt(0).RemoveRegion(0);
         }},
    };
    for (const auto& [what, edit] : edits) {
        Project project = MakeProject();
        project.MarkSaved();
        EXPECT_FALSE(project.IsModified()) << what;
        edit(project);
        EXPECT_TRUE(project.IsModified()) << what;
    }
}

TEST(Project, FallbackSizeAndPictureDoNotCountAsChanges)
{
    Project project = MakeProject();
    project.MarkSaved();
    // Same file name, but 800 x 600 instead of 400 x 200: size and pixels stay out of the
    // comparison.
    project.PageAt(0).SetPictureBlank(800, 600, "inicio.png");
    EXPECT_FALSE(project.IsModified());
}

TEST(Project, LookUpsTakeTheFirstPageOfAName)
{
    Project project = MakeProject();
    // The reference must stay valid while another page is removed below, as its address is
    // compared at the end.
    Page& second = project.AddPage(MakePage("Inicio", "segunda.png"));
    EXPECT_EQ(project.FindPage("Inicio")->PictureFile(), "inicio.png");
    EXPECT_EQ(project.FindPage("inicio"), nullptr) << "names compare case-sensitively";
    EXPECT_EQ(project.FindPage("Inicio "), nullptr) << "and without trimming";
    EXPECT_EQ(project.PageNames(), (std::vector<std::string>{"Inicio", "Luces", "Inicio"}));

    // IndexOfPage gives the first match, so the page with inicio.png goes and the later one of the
    // same name takes its place in look-ups.
    project.TakePage(*project.IndexOfPage("Inicio"));
    EXPECT_EQ(project.FindPage("Inicio"), &second);
}

TEST(Project, RenamingTheInitialPageLeavesTheOldName)
{
    Project project = MakeProject();
    // The name is changed on the page itself, and the project does not follow. Code that renames
    // the initial page has to call SetInitialPage too, or the look-up gives null as here.
    project.FindPage("Inicio")->SetName("Portada");
    EXPECT_EQ(project.InitialPage(), "Inicio");
    EXPECT_EQ(project.FindPage(project.InitialPage()), nullptr);
}

// A repeated name is listed once, at its first place. Names with a folder part, relative or
// absolute, and empty names are left out, so four of the six pages add nothing.
TEST(Project, PictureFilesAreBareNamesOnceEachInPageOrder)
{
    Project project = MakeProject();
    project.AddPage(MakePage("Otra", "inicio.png"));
    project.AddPage(MakePage("Mala", "../../etc/passwd"));
    project.AddPage(MakePage("Absoluta", "/etc/passwd"));
    project.AddPage(MakePage("Vacía", ""));
    EXPECT_EQ(project.PictureFiles(), (std::vector<std::string>{"inicio.png", "luces.png"}));
}

TEST(Project, FolderIsTheProjectFilesFolder)
{
    Project project;
    // Without a project file the folder is the current one, not an empty path.
    EXPECT_EQ(project.Folder(), ".");
    project.SetFilePath("/datos/casa/proyecto.xml");
    EXPECT_EQ(project.Folder(), "/datos/casa");
}

}  // namespace
}  // namespace vistrel
