// What a transfer reports while it runs: the pictures counted once, every byte sent.

#include "mapper/transfer/transfer_tally.h"

#include <gtest/gtest.h>

namespace vistrel::test {

namespace {

TEST(TransferTally, CountsEachPictureOnceAndEveryByteSent)
{
    TransferTally tally(3);
    EXPECT_EQ(tally.Stage("Esperando conexión . . .").text, "Esperando conexión . . .");
    // The steps build on each other, so their order matters: 120,000 bytes, then 23,420,000, then
    // 24,420,000, shown as 0,1, 23,4 and 24,4 MB. The repeated inicio.png adds bytes but no
    // picture; the empty luces.png adds a picture but no bytes.
    struct Step {
        const char* file;
        std::uint64_t bytes;
        const char* text;
        std::uint64_t picturesDone;
    };
    const Step steps[] = {
        {"casa.xml", 120'000, "Transfiriendo imagen 0 de 3 (0,1 MB)", 0},  // the project file
        {"inicio.png", 23'300'000, "Transfiriendo imagen 1 de 3 (23,4 MB)", 1},
        {"inicio.png", 1'000'000, "Transfiriendo imagen 1 de 3 (24,4 MB)", 1},  // asked for twice
        {"luces.png", 0, "Transfiriendo imagen 2 de 3 (24,4 MB)", 2},
    };
    for (const Step& step : steps) {
        const suite::Progress shown = tally.Sent(step.file, step.bytes);
        EXPECT_EQ(shown.text, step.text);
        EXPECT_EQ(shown.done, step.picturesDone) << step.text;
        EXPECT_EQ(shown.total, 3u);
    }
    // A stage text replaces only the wording; the counts reached so far stay.
    const suite::Progress later = tally.Stage("Transfiriendo...");
    EXPECT_EQ(later.done, 2u);
    EXPECT_EQ(later.total, 3u);
    EXPECT_EQ(tally.PicturesSent(), 2u);
    EXPECT_EQ(tally.BytesSent(), 24'420'000u);
}

TEST(TransferTally, MegabytesHaveOneDecimalAfterAComma)
{
    // A megabyte is 1,000,000 bytes and halves round up: 49,999 gives 0,0 and 50,000 gives 0,1.
    // The last case, 12,884,901,885 bytes, does not fit in 32 bits and shows that thousands get no
    // separator.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0,0 MB"},           {49'999, "0,0 MB"},      {50'000, "0,1 MB"},
        {23'449'999, "23,4 MB"}, {23'450'000, "23,5 MB"}, {4'294'967'295ULL * 3, "12884,9 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatMegabytes(bytes), text) << bytes;
}

}  // namespace

}  // namespace vistrel::test
