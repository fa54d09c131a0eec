// What the progress dialog says while a transfer runs, from the exchange's own reports.

#include <gtest/gtest.h>

#include "mapper/transfer/transfer_tally.h"

namespace vistrel::test {

namespace {

TransferProgress Sent(const std::string& file, std::uint64_t bytes)
{
    return {TransferStage::FileSent, "Enviado " + file, "127.0.0.1", file, bytes};
}

TEST(TransferTally, CountsEachPictureOnceAndEveryByteSent)
{
    TransferTally tally(3);
    struct Step {
        TransferProgress report;
        const char* text;
        std::uint64_t picturesDone;
    };
    const Step steps[] = {
        {{TransferStage::Waiting, "Esperando conexión . . .", {}, {}, 0},
         "Esperando conexión . . .",
         0},
        {{TransferStage::Transferring, "Transfiriendo...", "127.0.0.1", {}, 0},
         "Transfiriendo...",
         0},
        {Sent("casa.xml", 120'000), "Transfiriendo imagen 0 de 3 (0,1 MB)", 0},  // the project file
        {Sent("inicio.png", 23'300'000), "Transfiriendo imagen 1 de 3 (23,4 MB)", 1},
        {Sent("inicio.png", 1'000'000), "Transfiriendo imagen 1 de 3 (24,4 MB)",
         1},  // asked for twice
        {Sent("luces.png", 0), "Transfiriendo imagen 2 de 3 (24,4 MB)", 2},
        {{TransferStage::Finished, "Operación concluída", "127.0.0.1", {}, 0},
         "Operación concluída",
         2},
    };
    for (const Step& step : steps) {
        const suite::Progress shown = tally.Add(step.report);
        EXPECT_EQ(shown.text, step.text);
        EXPECT_EQ(shown.done, step.picturesDone) << step.text;
        EXPECT_EQ(shown.total, 3u);
    }
}

TEST(TransferTally, MegabytesHaveOneDecimalAfterAComma)
{
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0,0 MB"},           {49'999, "0,0 MB"},      {50'000, "0,1 MB"},
        {23'449'999, "23,4 MB"}, {23'450'000, "23,5 MB"}, {4'294'967'295ULL * 3, "12884,9 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatMegabytes(bytes), text) << bytes;
}

}  // namespace

}  // namespace vistrel::test
