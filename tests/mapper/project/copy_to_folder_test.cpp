// The memory-card copy as long work: what it reports while it copies, and what a cancel leaves
// on the card.
#include "mapper/project/copy_to_folder.h"
#include "mapper/project/project_file.h"
#include "tests/mapper/project/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace vistrel {
namespace {

using test::Fixtures;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// The copy's reports in order, a report repeated after each piece of a file kept once;
// `onReport` runs inside each, on the copying thread.
class ProgressRecord : public suite::ProgressSink {
public:
    void Report(const suite::Progress& progress) override
    {
        const std::tuple<std::string, std::uint64_t, std::uint64_t> report{
            progress.text, progress.done, progress.total};
        if (reports.empty() || reports.back() != report)
            reports.push_back(report);
        if (onReport)
            onReport(progress);
    }

    std::function<void(const suite::Progress&)> onReport;
    std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t>> reports;
};

Project CardProject()
{
    Project project;
    ReadProject(Fixtures() / "card" / "proyecto.xml", project);
    return project;
}

TEST(CopyToFolder, ReportsEachFileAsItIsCopied)
{
    TempFolder card;
    suite::CancelToken cancel;
    ProgressRecord progress;

    EXPECT_TRUE(CopyToFolder(CardProject(), card.Path(), cancel, progress).empty());

    using Report = std::tuple<std::string, std::uint64_t, std::uint64_t>;
    EXPECT_EQ(progress.reports, (std::vector<Report>{{"Copiando inicio.png (1 de 3)", 0, 3},
                                                     {"Copiando luces.png (2 de 3)", 1, 3},
                                                     {"Copiando qrcd.xml (3 de 3)", 2, 3},
                                                     {"Copiando qrcd.xml (3 de 3)", 3, 3}}))
        << "the last report is the whole copy done";
    EXPECT_EQ(ReadFileBytes(card / "qrcd.xml"),
              ReadFileBytes(Fixtures() / "card" / "proyecto.xml"));
}

// Cancelled as the second picture starts: the first is on the card, the second keeps what the
// card held, and no project file points at pictures that are not all there.
TEST(CopyToFolder, CancelLeavesTheFileBeingCopiedAsItWasAndNoProject)
{
    TempFolder card;
    WriteFileBytes(card / "luces.png", "anterior");
    suite::CancelToken cancel;
    ProgressRecord progress;
    progress.onReport = [&](const suite::Progress& report) {
        if (report.done == 1)
            cancel.Cancel();
    };

    EXPECT_THROW(CopyToFolder(CardProject(), card.Path(), cancel, progress),
                 suite::OperationCancelled);

    EXPECT_EQ(ReadFileBytes(card / "inicio.png"),
              ReadFileBytes(Fixtures() / "card" / "inicio.png"));
    EXPECT_EQ(ReadFileBytes(card / "luces.png"), "anterior");
    EXPECT_FALSE(std::filesystem::exists(card / "qrcd.xml"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(card.Path()), {}), 2)
        << "no half-written file left beside";
}

}  // namespace
}  // namespace vistrel
