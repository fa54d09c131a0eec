/*
 * Runs the capture organizer window on a temporary folder and checks the files on disk, the result
 * tree, the status text and the gauge. A test writes its captures first, then calls Open, which
 * points the settings at the folder and shows the window, and then Group, which presses the button
 * and waits for the grouping to end. Grouping moves each regular file into a subfolder named after
 * the MD5 digest of its content, so identical captures end up together. The dialog recorder
 * catches error boxes that would otherwise wait for a user.
 */
#include "sniffer/gui/dialogs/organizer_window.h"
#include "sniffer/engine/sniffer_settings.h"
#include "tests/sniffer/dialogs/dialog_test_steps.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/ui_steps.h"

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace vantel {

namespace {

using suite::test::TemporaryFolder;

// MD5 digests of the fixture's contents.
const std::string DigestOfA = "0CC175B9C0F1B6A831C399E269772661";      // "a"
const std::string DigestOfHello = "5D41402ABC4B2A76B9719D911017C592";  // "hello"

// The window is not made in the constructor because the files must be in place before it counts
// them, and one test needs other settings.
class OrganizerWindowTest : public ::testing::Test {
protected:
    void Open()
    {
        // The window shows this text unchanged as the root of the tree, so the expected lines
        // carry the trailing slash too.
        settings.captureFolder = captures.Text() + "/";
        window = new OrganizerWindow(frame.get(), &settings);
        window->Show();
        YieldToUi();
    }
    // Grouping goes on after the button press has returned, so this waits up to five seconds for
    // it and then yields for updates still queued. A failed ASSERT here leaves only this helper,
    // and the calling test runs on to its own checks.
    void Group()
    {
        PressButton(FindButton(window, "Group by MD5 hash"));
        ASSERT_TRUE(WaitUntil([this] { return !window->IsGrouping(); }, 5000));
        YieldToUi();
    }
    wxString Status() { return window->GetStatusBar()->GetStatusText(0); }
    wxTreeCtrl* Tree() { return Named<wxTreeCtrl>(window, "tree"); }

    /// The tree as lines: "*" marks a bold (new) digest folder; files are indented.
    std::vector<std::string> TreeLines()
    {
        std::vector<std::string> lines;
        const wxTreeItemId root = Tree()->GetRootItem();
        // A cleared tree has no root, and an empty list tells it apart from a grouping without
        // files, which still gives the root line.
        if (!root.IsOk())
            return lines;
        lines.push_back(Tree()->GetItemText(root).ToStdString());
        wxTreeItemIdValue digestCookie;
        for (wxTreeItemId digest = Tree()->GetFirstChild(root, digestCookie); digest.IsOk();
             digest = Tree()->GetNextChild(root, digestCookie)) {
            lines.push_back((Tree()->IsBold(digest) ? "*" : " ") +
                            Tree()->GetItemText(digest).ToStdString());
            // The tree control keeps its place in a cookie, so the inner loop needs its own;
            // sharing one would disturb the walk over the digests.
            wxTreeItemIdValue fileCookie;
            for (wxTreeItemId file = Tree()->GetFirstChild(digest, fileCookie); file.IsOk();
                 file = Tree()->GetNextChild(digest, fileCookie))
                lines.push_back("    " + Tree()->GetItemText(file).ToStdString());
        }
        return lines;
    }

    FrameGuard frame{ShowTestFrame(wxSize(300, 200))};
    TemporaryFolder captures;
    SnifferSettings settings;
    OrganizerWindow* window = nullptr;  // destroyed with the frame
    ModalDialogRecorder boxes;
};

}  // namespace

TEST_F(OrganizerWindowTest, GroupsIdenticalCapturesIntoOneNewDigestFolder)
{
    captures.Write("10.0.0.1_5000", "a");
    captures.Write("10.0.0.2_5001", "a");
    captures.Write("10.0.0.3_5002", "hello");
    Open();
    EXPECT_EQ(window->GetTitle(), "Vantel Capture Organizer");
    EXPECT_EQ(Status(), "3 files to process");

    Group();
    const std::string root = captures.Text() + "/";
    // Both levels are expected in descending order: the 5D digest before the 0C one, and the
    // capture ending in 2_5001 before 1_5000. Two of the three files share a digest, hence 3 files
    // but 2 new folders.
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{root, "*" + DigestOfHello, "    10.0.0.3_5002",
                                                     "*" + DigestOfA, "    10.0.0.2_5001",
                                                     "    10.0.0.1_5000"}));
    EXPECT_EQ(Status(), "3 Files - 2 New");
    EXPECT_EQ(Named<wxGauge>(window, "gauge")->GetValue(), 100);
    EXPECT_EQ(captures.Read(DigestOfA + "/10.0.0.1_5000"), "a");
    EXPECT_EQ(captures.Read(DigestOfHello + "/10.0.0.3_5002"), "hello");
    EXPECT_TRUE(boxes.Dialogs().empty());

    // A later capture with known content joins its folder, shown plain; only new digests count.
    captures.Write("10.0.0.4_5003", "a");
    // The tree and the counts cover this run alone: the three files already in digest folders are
    // neither listed nor counted again.
    Group();
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{root, " " + DigestOfA, "    10.0.0.4_5003"}));
    EXPECT_EQ(Status(), "1 Files - 0 New");
}

// Tells the two ways of hiding the window apart: closing it keeps the result, while Done clears
// the tree and the gauge.
TEST_F(OrganizerWindowTest, DoneClearsTheResultAndTheNextShowingCountsAgain)
{
    captures.Write("one", "a");
    Open();
    Group();
    ASSERT_FALSE(TreeLines().empty());

    // Closing the window keeps the result for the next showing.
    window->Close();
    YieldToUi();
    EXPECT_FALSE(window->IsShown());
    captures.Write("two", "b");
    window->Show();
    YieldToUi();
    // The three lines are the root, one digest and the file "one". "two" was written while the
    // window was hidden and stays out of the kept result.
    EXPECT_EQ(TreeLines().size(), 3u);
    EXPECT_EQ(Status(), "1 Files - 1 New");

    PressButton(FindButton(window, "Done"));
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(TreeLines().empty());
    EXPECT_EQ(Named<wxGauge>(window, "gauge")->GetValue(), 0);
    window->Show();
    YieldToUi();
    // "one" now lies in its digest folder, so "two" is the one file left to process.
    EXPECT_EQ(Status(), "1 files to process");
}

TEST_F(OrganizerWindowTest, AnEmptyFolderGivesTheRootAndZeroCounts)
{
    Open();
    EXPECT_EQ(Status(), "0 files to process");
    Group();
    EXPECT_EQ(TreeLines(), std::vector<std::string>{captures.Text() + "/"});
    EXPECT_EQ(Status(), "0 Files - 0 New");
    // With no files there is no share to compute, yet the gauge must still end at full.
    EXPECT_EQ(Named<wxGauge>(window, "gauge")->GetValue(), 100);
}

TEST_F(OrganizerWindowTest, ADigestFolderThatCannotBeMadeStopsWithAnErrorAndKeepsWhatWasDone)
{
    // "0.cap" holds "a"; a plain file already carries the name its digest folder needs.
    captures.Write("0.cap", "a");
    // "0.cap" comes before this name because a dot sorts before C. Were this file grouped first,
    // it would move to the digest folder of "hello" and free the name, and the error would not
    // occur.
    captures.Write(DigestOfA, "hello");
    Open();
    Group();
    ASSERT_EQ(boxes.Dialogs().size(), 1u);
    EXPECT_TRUE(boxes.Dialogs()[0].message.StartsWith("Cannot create folder \"" + captures.Text() +
                                                      "/" + DigestOfA))
        << boxes.Dialogs()[0].message;
    EXPECT_EQ(captures.Read("0.cap"), "a") << "the file stays where it was";
    // Neither file is listed: grouping stops at the first failure and does not go on to the next
    // file.
    EXPECT_EQ(TreeLines(), std::vector<std::string>{captures.Text() + "/"});
    EXPECT_TRUE(FindButton(window, "Group by MD5 hash")->IsEnabled());
}

// Installed, the program's folder is /usr/bin: one click would move the programs.
TEST_F(OrganizerWindowTest, AnEmptyCaptureFolderSettingBecomesTheUsersCaptureFolder)
{
    TemporaryFolder data;
    // Must be set before the window is made, since the constructor works out the default folder
    // from it.
    const suite::test::ScopedEnvironment dataHome("XDG_DATA_HOME", data.Text());
    settings.captureFolder.clear();
    window = new OrganizerWindow(frame.get(), &settings);

    // Checked before Show: the constructor itself writes the folder back through the settings
    // pointer and creates it.
    EXPECT_EQ(settings.captureFolder, data.Text() + "/vantel/captures/");
    EXPECT_TRUE(std::filesystem::is_directory(data / "vantel" / "captures"));
    window->Show();
    YieldToUi();
    // The folder control shows the path without the trailing slash that the setting has.
    EXPECT_EQ(Named<wxDirPickerCtrl>(window, "folder")->GetTextCtrlValue(),
              data.Text() + "/vantel/captures");
    EXPECT_EQ(Status(), "0 files to process");
}

TEST_F(OrganizerWindowTest, LinksAndPipesAreListedAsNotMoved)
{
    captures.Write("10.0.0.1_5000", "a");
    // Reading through this link would never reach an end, so a grouping that followed it would not
    // finish.
    std::filesystem::create_symlink("/dev/zero", captures / "10.0.0.2_5001");
    // Opening a pipe for reading blocks until a writer appears, and none does here.
    ASSERT_EQ(::mkfifo((captures / "10.0.0.3_5002").c_str(), 0600), 0);
    Open();
    Group();
    const std::string root = captures.Text() + "/";
    // The skipped entries stand at the level of the digests, not bold and without children.
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{
                               root,
                               " 10.0.0.3_5002 (not moved: not a regular file)",
                               " 10.0.0.2_5001 (not moved: not a regular file)",
                               "*" + DigestOfA,
                               "    10.0.0.1_5000",
                           }));
    EXPECT_EQ(Status(), "1 Files - 1 New");
}

// "Done" during a long grouping closes at once; the grouping stops soon after.
TEST_F(OrganizerWindowTest, DoneNeverWaitsForTheGrouping)
{
    {
        std::FILE* file = std::fopen((captures / "huge").c_str(), "wb");  // sparse: no disk
        ASSERT_NE(file, nullptr);
        // 1 << 38 bytes are 256 GiB, far more than can be hashed in the five seconds allowed
        // below, so ending in time shows that the grouping was stopped. off_t{1} makes the shift
        // 64 bits wide, where an int would overflow.
        ASSERT_EQ(::ftruncate(::fileno(file), off_t{1} << 38), 0);
        std::fclose(file);
    }
    Open();
    PressButton(FindButton(window, "Group by MD5 hash"));
    ASSERT_TRUE(window->IsGrouping());
    PressButton(FindButton(window, "Done"));
    // Checked without yielding or waiting, so the window must be hidden by the time the press
    // returns.
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(WaitUntil([this] { return !window->IsGrouping(); }, 5000));
    // A file whose digest was not completed stays where it was.
    EXPECT_TRUE(captures.Exists("huge"));
    EXPECT_TRUE(boxes.Dialogs().empty());
}

}  // namespace vantel
