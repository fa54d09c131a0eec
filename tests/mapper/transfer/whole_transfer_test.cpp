// A whole transfer on loopback against the simulated handheld running as its own process.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/mapper/transfer/transfer_test_support.h"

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
    ASSERT_TRUE(progress.WaitFor(TransferStage::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {"--interval", "1"});

    ASSERT_TRUE(transfer.EndsWithin(20s));
    EXPECT_EQ(transfer.Outcome(), TransferOutcome::Finished);
    ASSERT_EQ(device.Wait(), 0) << device.Output();
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);

    EXPECT_EQ(ReadBytes(project.DeviceFolder() / "qrcd.xml"), ReadBytes(project.ProjectFile()));
    for (const auto& [name, bytes] : project.Pictures()) {
        const std::filesystem::path received = project.DeviceFolder() / name;
        ASSERT_TRUE(std::filesystem::exists(received)) << name;
        EXPECT_TRUE(ReadBytes(received) == bytes) << name << " differs";
    }
    EXPECT_FALSE(std::filesystem::exists(project.DeviceFolder() / "secreto.txt"));

    // Waiting, transferring, the project and each picture once (a picture shown on two pages
    // is asked for once), finished.
    std::vector<TransferStage> stages;
    std::vector<std::string> texts;
    for (const auto& report : progress.Reports()) {
        stages.push_back(report.stage);
        texts.push_back(report.text);
    }
    const std::vector<TransferStage> expected = {
        TransferStage::Waiting,  TransferStage::Transferring, TransferStage::FileSent,
        TransferStage::FileSent, TransferStage::FileSent,     TransferStage::FileSent,
        TransferStage::FileSent, TransferStage::Finished};
    EXPECT_EQ(stages, expected);
    ASSERT_EQ(texts.size(), expected.size());
    EXPECT_EQ(texts.front(), "Esperando conexión . . .");
    EXPECT_EQ(texts[1], "Transfiriendo...");
    EXPECT_EQ(texts[2], "Enviado casa.xml (" +
                            std::to_string(std::filesystem::file_size(project.ProjectFile())) +
                            " bytes)");
    EXPECT_EQ(texts.back(), "Operación concluída");
}

TEST(WholeTransfer, DeviceThatEndsRightAfterTheProjectGetsNoPicture)
{
    const ScratchProject project(PictureSet{{"inicio.png", RandomBytes(1000, 4)}});
    const std::uint16_t port = FreePort();
    suite::CancelToken cancel;
    ProgressLog progress;
    RunningTransfer transfer(project.Job(port), cancel, progress);
    ASSERT_TRUE(progress.WaitFor(TransferStage::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {"--no-pictures"});

    ASSERT_TRUE(transfer.EndsWithin(20s));
    EXPECT_EQ(transfer.Outcome(), TransferOutcome::Finished);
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
    ASSERT_TRUE(progress.WaitFor(TransferStage::Waiting));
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
    ASSERT_TRUE(progress.WaitFor(TransferStage::Waiting));
    HandheldSim device(project.DeviceFolder(), port, {});

    ASSERT_TRUE(transfer.EndsWithin(20s));
    EXPECT_EQ(transfer.Error(), "no pude abrir el archivo tubo.png");
    EXPECT_EQ(device.Wait(), 1) << device.Output();
}

}  // namespace

}  // namespace vistrel::test
