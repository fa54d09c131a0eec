// A help document is found beside the program or in the installation's help folder, never a
// folder or a missing file in its place.

#include "suite/help/help_documents.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// An installation tree: bin/ for the programs, share/installer-suite/help for the documents.
class HelpDocumentsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's tree.
        // `root` must be set before Programs() and Installed() are called, as both build on it.
        root = fs::temp_directory_path() / ("suite-help-test-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(Programs());
        fs::create_directories(Installed());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path Programs() const { return root / "bin"; }
    fs::path Installed() const { return root / "share" / "installer-suite" / "help"; }
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // search begins.
    static void Write(const fs::path& file) { std::ofstream(file) << "%PDF-1.4\n"; }

    fs::path root;
};

TEST_F(HelpDocumentsTest, LooksBesideTheProgramThenInTheInstalledHelpFolder)
{
    // Only the programs' folder is passed in; the help folder must be worked out from it, from
    // root/bin to root/share/installer-suite/help.
    const auto candidates = suite::HelpDocumentCandidates(Programs(), "Tramelo.pdf");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], Programs() / "Tramelo.pdf");
    EXPECT_EQ(candidates[1], Installed() / "Tramelo.pdf");
}

TEST_F(HelpDocumentsTest, FindsTheFirstPlaceHoldingTheDocument)
{
    struct Case {
        const char* what;
        bool besideProgram;
        bool installed;
        bool found;
        bool foundBesideProgram;
    };
    // `foundBesideProgram` is looked at only when `found` is true.
    const Case cases[] = {
        {"only installed", false, true, true, false},
        {"only beside the program", true, false, true, true},
        {"both: beside the program wins", true, true, true, true},
        {"neither", false, false, false, false},
    };
    for (const Case& c : cases) {
        // Clears the previous case's files; removing a file that does not exist is no error.
        fs::remove(Programs() / "Vistrel.pdf");
        fs::remove(Installed() / "Vistrel.pdf");
        if (c.besideProgram)
            Write(Programs() / "Vistrel.pdf");
        if (c.installed)
            Write(Installed() / "Vistrel.pdf");
        const auto found = suite::FindHelpDocument(Programs(), "Vistrel.pdf");
        ASSERT_EQ(found.has_value(), c.found) << c.what;
        if (found) {
            EXPECT_EQ(*found, (c.foundBesideProgram ? Programs() : Installed()) / "Vistrel.pdf")
                << c.what;
        }
    }
}

TEST_F(HelpDocumentsTest, AFolderUnderTheDocumentsNameIsSkipped)
{
    // The folder sits in the place searched first, so a check for mere existence would return it
    // instead of the real file.
    fs::create_directory(Programs() / "Vantel.pdf");
    Write(Installed() / "Vantel.pdf");
    EXPECT_EQ(suite::FindHelpDocument(Programs(), "Vantel.pdf"), Installed() / "Vantel.pdf");
    fs::remove(Installed() / "Vantel.pdf");
    EXPECT_FALSE(suite::FindHelpDocument(Programs(), "Vantel.pdf"));
}

TEST_F(HelpDocumentsTest, ALinkToTheDocumentCountsAndADanglingLinkDoesNot)
{
    Write(root / "manual.pdf");
    fs::create_symlink(root / "manual.pdf", Installed() / "Tramelo.pdf");
    // The answer is the link's own path, not that of the file it points to.
    EXPECT_EQ(suite::FindHelpDocument(Programs(), "Tramelo.pdf"), Installed() / "Tramelo.pdf");
    // Removes only the target: the link stays in the help folder and now leads nowhere.
    fs::remove(root / "manual.pdf");
    EXPECT_FALSE(suite::FindHelpDocument(Programs(), "Tramelo.pdf"));
}

}  // namespace
