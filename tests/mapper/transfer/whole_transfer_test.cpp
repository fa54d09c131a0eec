// A whole transfer on loopback against the simulated handheld running as its own process.

#include "mapper/transfer/transfer_tally.h"
#include "tests/mapper/transfer/transfer_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vistrel::test {

namespace {

PictureSet VariedPictures()
{
    return {
        {"inicio.png", RandomBytes(300001, 1)},
        {"salón 2.png", RandomBytes(FileBlockSize, 2)},    // exactly one block
        {"luces.png", RandomBytes(FileBlockSize + 1, 3)},  // one byte into a second block
        {"vacía.png", ""},                                 // an empty frame
    };
}

TEST(WholeTransfer, DeviceReceivesTheProjectAndEveryPictureByteForByte)
{
    const ScratchProject project(VariedPictures());
    const std::uint16_t port = FreePort();
    const int descriptorsBefore = OpenDescriptorCount();

    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(port), cancel, progress);
    // Once listening, the first request cannot be missed (the next comes a second later).
    ASSERT_TRUE(progress.WaitFor(transfer_text::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {"--interval", "1"});

    ASSERT_TRUE(transfer.EndsWithin(20s));
    const TransferSummary summary = transfer.Summary();
    ASSERT_EQ(device.Wait(), 0) << device.Output();
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);

    EXPECT_EQ(ReadBytes(project.DeviceFolder() / "qrcd.xml"), ReadBytes(project.ProjectFile()));
    std::uint64_t bytes = std::filesystem::file_size(project.ProjectFile());
    for (const auto& [name, content] : project.Pictures()) {
        const std::filesystem::path received = project.DeviceFolder() / name;
        ASSERT_TRUE(std::filesystem::exists(received)) << name;
        EXPECT_TRUE(ReadBytes(received) == content) << name << " differs";
        bytes += content.size();
    }
    EXPECT_FALSE(std::filesystem::exists(project.DeviceFolder() / "secreto.txt"));
    EXPECT_EQ(summary.device, "127.0.0.1");
    EXPECT_EQ(summary.picturesSent, 4u);
    EXPECT_EQ(summary.bytesSent, bytes);

    // Waiting, transferring, then one report after the project and after each picture (a
    // picture shown on two pages is asked for once), the last with every byte counted.
    const std::vector<suite::Progress> reports = progress.Reports();
    ASSERT_EQ(reports.size(), 7u);
    EXPECT_EQ(reports[0].text, "Esperando conexión . . .");
    EXPECT_EQ(reports[1].text, "Transfiriendo...");
    for (std::size_t picture = 0; picture <= 4; ++picture) {
        const suite::Progress& report = reports[2 + picture];
        EXPECT_EQ(
            report.text.rfind("Transfiriendo imagen " + std::to_string(picture) + " de 4 (", 0), 0u)
            << report.text;
        EXPECT_EQ(report.done, picture);
        EXPECT_EQ(report.total, 4u);
    }
    EXPECT_EQ(reports.back().text, "Transfiriendo imagen 4 de 4 (" + FormatMegabytes(bytes) + ")");
}

TEST(WholeTransfer, DeviceThatEndsRightAfterTheProjectGetsNoPicture)
{
    const ScratchProject project(PictureSet{{"inicio.png", RandomBytes(1000, 4)}});
    const std::uint16_t port = FreePort();
    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(port), cancel, progress);
    ASSERT_TRUE(progress.WaitFor(transfer_text::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {"--no-pictures"});

    ASSERT_TRUE(transfer.EndsWithin(20s));
    EXPECT_NO_THROW(transfer.Summary());
    // The simulator fails if anything arrives after its end text.
    ASSERT_EQ(device.Wait(), 0) << device.Output();
    EXPECT_FALSE(std::filesystem::exists(project.DeviceFolder() / "inicio.png"));
}

TEST(WholeTransfer, PictureMissingFromTheFolderEndsWithTheCannotOpenText)
{
    const ScratchProject project(PictureSet{{"ausente.png", "(missing)"}});
    const std::uint16_t port = FreePort();
    const int descriptorsBefore = OpenDescriptorCount();
    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(port), cancel, progress);
    ASSERT_TRUE(progress.WaitFor(transfer_text::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {});

    ASSERT_TRUE(transfer.EndsWithin(20s));
    EXPECT_EQ(transfer.Error(), "no pude abrir el archivo ausente.png");
    EXPECT_EQ(device.Wait(), 1) << device.Output();
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

TEST(WholeTransfer, PictureThatIsAFifoEndsWithTheCannotOpenTextInsteadOfBlocking)
{
    const ScratchProject project(PictureSet{{"tubo.png", "(missing)"}});
    // Nobody ever writes into it: opening it for reading would wait for ever.
    ASSERT_EQ(::mkfifo((project.Folder() / "tubo.png").c_str(), 0600), 0);
    const std::uint16_t port = FreePort();
    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(port), cancel, progress);
    ASSERT_TRUE(progress.WaitFor(transfer_text::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {});

    ASSERT_TRUE(transfer.EndsWithin(20s));
    EXPECT_EQ(transfer.Error(), "no pude abrir el archivo tubo.png");
    EXPECT_EQ(device.Wait(), 1) << device.Output();
}

}  // namespace

}  // namespace vistrel::test
