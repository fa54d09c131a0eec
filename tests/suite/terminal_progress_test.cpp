// The command-line programs' progress display: plain lines at most once a second in a log,
// one line redrawn in place on a terminal, the time left and the rate in the program's words,
// notes on lines of their own, and nothing a report says can act on the terminal.

#include "suite/terminal_progress.h"
#include "suite/terminal_width.h"
#include "tests/support/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using suite::Progress;
using suite::TerminalProgress;
using suite::TerminalProgressOptions;

// What a progress display wrote into a pipe, with a clock the test moves.
class WrittenProgress {
public:
    WrittenProgress()
    {
        // Non-blocking, because this object holds the write end open: a read of the empty pipe
        // must fail and end the loop in Text(), not wait for more.
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("no pipe");
    }
    ~WrittenProgress()
    {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }

    // The display's clock reads now_ through this object, so the object must outlive the display;
    // the tests declare it first for that reason.
    TerminalProgress Display(bool interactive, TerminalProgressOptions options = {},
                             int columns = 80)
    {
        return TerminalProgress(
            std::move(options), pipe_[1], interactive, [this] { return now_; }, columns);
    }
    void Advance(std::chrono::milliseconds step) { now_ += step; }
    // Returns all that was written since the start, not just what is new: the pipe is emptied into
    // text_, which keeps growing. Tests may therefore call it repeatedly, also inside failure
    // messages.
    std::string Text()
    {
        char block[4096];
        ssize_t got = 0;
        while ((got = ::read(pipe_[0], block, sizeof block)) > 0)
            text_.append(block, static_cast<std::size_t>(got));
        return text_;
    }

private:
    int pipe_[2] = {-1, -1};
    TerminalProgress::Clock::time_point now_{};
    std::string text_;
};

// Text after the last newline is left out, so a line counts once it has been ended.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The line a terminal shows after the last carriage return, without the clearing sequence.
std::string LastDrawn(const std::string& text)
{
    // Without a carriage return rfind gives npos, and npos + 1 wraps to 0, so the whole text is
    // taken.
    std::string line = text.substr(text.rfind('\r') + 1);
    const std::size_t clear = line.find("\033[K");
    return clear == std::string::npos ? line : line.substr(0, clear);
}

TEST(TerminalProgressInALog, PrintsTheFirstReportThenAtMostOneLineASecondAndTheEnd)
{
    WrittenProgress written;
    {
        TerminalProgress display = written.Display(false);
        for (int line = 0; line <= 50; ++line) {
            display.Report(
                {"Grabando: línea " + std::to_string(line) + " de 50", std::uint64_t(line), 50});
            written.Advance(100ms);
        }
    }
    const std::vector<std::string> lines = Lines(written.Text());
    // 0 s, 1 s, 2 s, 3 s, 4 s and the complete report at 5 s.
    ASSERT_EQ(lines.size(), 6u) << written.Text();
    // Nothing is done yet at the first report, so no time left can follow the percentage and the
    // whole line is compared. Later lines are compared by their beginning, since an estimate may
    // follow.
    EXPECT_EQ(lines.front(), "Grabando: línea 0 de 50  0%");
    EXPECT_EQ(lines[1].rfind("Grabando: línea 10 de 50  20%", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back().rfind("Grabando: línea 50 de 50  100%", 0), 0u) << lines.back();
    EXPECT_EQ(written.Text().find('\r'), std::string::npos);
}

TEST(TerminalProgressInALog, ShowsAHeldBackReportWhenTheWorkEnds)
{
    WrittenProgress written;
    TerminalProgress display = written.Display(false);
    display.Report({"Leyendo QTR: 1 de 37", 1, 37});
    written.Advance(300ms);
    // This comes 0.3 s after the first line, too early for another. Finish() must still print it,
    // or the log would end at a stale figure; 12 of 37 is 32.4 percent, shown as 32%.
    display.Report({"Leyendo QTR: 12 de 37", 12, 37});
    EXPECT_EQ(Lines(written.Text()).size(), 1u);
    display.Finish();
    const std::vector<std::string> lines = Lines(written.Text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Leyendo QTR: 12 de 37  32%");
}

TEST(TerminalProgressInALog, NoTotalMeansNoPercentage)
{
    WrittenProgress written;
    // The temporary display ends with this statement, and its end must not print the line a second
    // time. A total of 0 stands for an unknown amount, from which no percentage can be worked out.
    written.Display(false).Report({"Buscando el controlador...", 0, 0});
    EXPECT_EQ(written.Text(), "Buscando el controlador...\n");
}

struct RateCase {
    const char* what;
    TerminalProgressOptions options;
    std::uint64_t done;
    std::uint64_t total;
    std::string expected;  // the figures after the text, two seconds after the start at 0
};

TEST(TerminalProgressRate, SaysTheRateAndTheTimeLeftInTheProgramsWords)
{
    // Two seconds have passed in each row. 3,000,000 bytes make 1500 kB/s with a kilo of 1000, and
    // the 6,000,000 left need 4 s. 240 items make 120 a second, so the 7200 left need 60 s,
    // written as "1 min 0 s". A finished transfer shows its rate but no time left. A label without
    // {} gets the time appended after a space.
    const std::vector<RateCase> cases = {
        {"an estimate has no rate",
         {"quedan {}", suite::ProgressRate::None, ""},
         500,
         1500,
         "33%  quedan 4 s"},
        {"bytes",
         {"{} left", suite::ProgressRate::Bytes, ""},
         3'000'000,
         9'000'000,
         "33%  1500 kB/s  4 s left"},
        {"small byte rates",
         {"{} left", suite::ProgressRate::Bytes, ""},
         100,
         1000,
         "10%  50 B/s  18 s left"},
        {"large byte rates",
         {"{} left", suite::ProgressRate::Bytes, ""},
         60'000'000,
         60'000'000,
         "100%  30 MB/s"},
        {"items",
         {"quedan {}", suite::ProgressRate::Items, "archivos"},
         240,
         7440,
         "3%  120 archivos/s  quedan 1 min 0 s"},
        {"a label without a slot",
         {"quedan", suite::ProgressRate::None, ""},
         1,
         2,
         "50%  quedan 2 s"},
    };
    for (const RateCase& c : cases) {
        WrittenProgress written;
        TerminalProgress display = written.Display(false, c.options);
        // The report with nothing done sets the start of the measurement. The two seconds that
        // follow also exceed the one-second spacing of log lines, so the second report is printed
        // at once.
        display.Report({"Trabajo", 0, c.total});
        written.Advance(2s);
        display.Report({"Trabajo", c.done, c.total});
        const std::vector<std::string> lines = Lines(written.Text());
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[1], "Trabajo  " + c.expected) << c.what;
    }
}

TEST(TerminalProgressOnATerminal, RedrawsOneLineAtMostTenTimesASecond)
{
    WrittenProgress written;
    TerminalProgress display = written.Display(true);
    // The 201 reports span 2 s on the test's clock. One redraw per 100 ms, both ends included,
    // makes 21; the bounds below leave a little room around that.
    for (int step = 0; step <= 200; ++step) {
        display.Report({"Enviando", std::uint64_t(step), 200});
        written.Advance(10ms);
    }
    const std::string text = written.Text();
    EXPECT_EQ(text.find('\n'), std::string::npos) << "the bar stays on its line";
    const auto redraws = std::count(text.begin(), text.end(), '\r');
    EXPECT_GE(redraws, 19);
    EXPECT_LE(redraws, 22);
    EXPECT_EQ(LastDrawn(text).rfind("Enviando  [", 0), 0u) << LastDrawn(text);
    EXPECT_NE(LastDrawn(text).find("] 100%"), std::string::npos) << LastDrawn(text);
    // While work goes on the cursor stays on the bar's line; Finish() has to end that line, or
    // whatever is printed next would land on it.
    display.Finish();
    EXPECT_EQ(written.Text().back(), '\n');
}

TEST(TerminalProgressOnATerminal, ANoteGetsALineOfItsOwnAndTheBarComesBack)
{
    WrittenProgress written;
    TerminalProgress display = written.Display(true);
    display.Report({"Grabando: línea 3 de 10", 3, 10});
    // The clock has not moved since the report, so the bar has to be redrawn after the note
    // regardless of the limit of ten redraws a second.
    display.Note("El controlador respondió:\nOK");
    const std::string text = written.Text();
    const std::size_t note = text.find("El controlador respondió:\nOK\n");
    ASSERT_NE(note, std::string::npos) << text;
    // The wiping sequence is four bytes long: the carriage return, the escape, "[" and "K".
    // Without it, the rest of a long bar would show behind a shorter note.
    EXPECT_EQ(text.substr(note - 4, 4), "\r\033[K") << "the bar is wiped before the note";
    EXPECT_EQ(LastDrawn(text).rfind("Grabando: línea 3 de 10  [", 0), 0u) << LastDrawn(text);
}

TEST(TerminalProgressOnATerminal, ALongTextIsCutToTheTerminalsWidth)
{
    WrittenProgress written;
    TerminalProgress display = written.Display(true, {}, 40);
    display.Report({std::string(30, 'x') + "ñandú " + std::string(60, 'y'), 1, 4});
    const std::string line = LastDrawn(written.Text());
    // Counts the bytes that do not continue a UTF-8 character, which gives the number of
    // characters. That equals the columns here because the text has no wide characters or
    // combining marks.
    const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // One column of the 40 stays free. The text gives way to "..." so that the bar and the
    // percentage still fit.
    EXPECT_LE(columns, 39) << line;
    EXPECT_NE(line.find("...  ["), std::string::npos) << line;
    EXPECT_NE(line.find("25%"), std::string::npos) << line;
}

struct WidthCase {
    const char* what;
    std::string text;
    int columns;
};

// A line wider than the terminal wraps, and the carriage return of the next redraw then goes
// back to the start of the wrapped part: the line above fills with stale copies.
TEST(TerminalProgressOnATerminal, TheLineFitsWhateverTheTextAndTheWidth)
{
    // Byte or character counts would go wrong here: a wide character fills two columns and a
    // combining mark none. The narrow rows leave little or no room for the text and the bar.
    const std::vector<WidthCase> cases = {
        {"wide characters",
         "Grouping " + std::string(20, 'a') + "日本語のファイル名がとても長いです.bin", 40},
        {"combining marks count no column", "Copiando " + std::string(10, 'e') + "\u0301\u0301",
         40},
        {"ten columns", "Grouping capture_0001.bin", 10},
        {"five columns", "Grouping capture_0001.bin", 5},
        {"twenty columns", "Copiando pagina3.png (4 de 9)", 20},
        {"two hundred columns", std::string(300, 'x'), 200},
    };
    for (const WidthCase& c : cases) {
        WrittenProgress written;
        TerminalProgress display = written.Display(true, {}, c.columns);
        display.Report({c.text, 3, 7});
        const std::string line = LastDrawn(written.Text());
        EXPECT_LE(suite::TerminalColumnsOf(line), std::size_t(c.columns - 1))
            << c.what << ": " << line;
        // 3 of 7 is 42.86 percent and is cut to 42, not rounded to 43. Below ten columns the line
        // has to fit, but the percentage may be dropped.
        if (c.columns >= 10) {
            EXPECT_NE(line.find("42%"), std::string::npos) << c.what << ": " << line;
        }
    }
}

TEST(TerminalProgressOnATerminal, AWideTerminalShowsTheWholeText)
{
    WrittenProgress written;
    TerminalProgress display = written.Display(true, {}, 200);
    display.Report({"Copiando 日本語.png (1 de 2)", 1, 2});
    EXPECT_EQ(LastDrawn(written.Text()).rfind("Copiando 日本語.png (1 de 2)  [", 0), 0u)
        << LastDrawn(written.Text());
}

TEST(TerminalColumns, CountsTheColumnsATerminalGivesEachCharacter)
{
    // "ñandú" has seven bytes but five columns, and the zero-width space between a and b adds
    // none.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"abc", 3},  {"ñandú", 5},      {"e\u0301", 1},  {"日本", 4},
        {"가나", 4}, {"\U0001F600", 2}, {"a\u200bb", 2}, {"", 0},
    };
    for (const auto& [text, columns] : cases)
        EXPECT_EQ(suite::TerminalColumnsOf(text), columns) << text;
    // Each of these characters takes two columns. With a limit of 3 the second would end in column
    // 4, so one is returned and a column stays unused.
    EXPECT_EQ(suite::FirstTerminalColumns("日本語", 3), "日") << "a wide character is never cut";
    EXPECT_EQ(suite::FirstTerminalColumns("日本語", 4), "日本");
    EXPECT_EQ(suite::FirstTerminalColumns("e\u0301x", 1), "e\u0301")
        << "a mark stays with its letter";
}

// A user who drags the window narrower in the middle of a long copy.
TEST(TerminalProgressOnATerminal, FollowsATerminalMadeNarrower)
{
    const auto [master, terminal] = suite::test::OpenPseudoTerminal(100);
    {
        TerminalProgress display({}, terminal);
        display.Report({std::string(150, 'a'), 1, 2});
        // The window shrinks between two reports of the same display, so a width read once at
        // construction would let the second line wrap.
        winsize narrower{};
        narrower.ws_col = 30;
        narrower.ws_row = 24;
        ASSERT_EQ(::ioctl(terminal, TIOCSWINSZ, &narrower), 0);
        display.Report({std::string(150, 'b'), 2, 2});
    }
    std::string text;
    char block[4096];
    // The terminal end is still open here, so a plain read would wait for ever once the data is
    // used up. 200 ms without new data counts as the end.
    while (::poll(std::vector<pollfd>{{master, POLLIN, 0}}.data(), 1, 200) > 0) {
        const ssize_t got = ::read(master, block, sizeof block);
        if (got <= 0)
            break;
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(master);
    ::close(terminal);
    // The last byte is the newline that ended the display; it is taken off so that it does not
    // count as part of the line.
    const std::string line = LastDrawn(text.substr(0, text.size() - 1));
    EXPECT_EQ(line.rfind("bbb", 0), 0u) << line;
    // The text is plain ASCII, so bytes equal columns: 30 less the one kept free.
    EXPECT_LE(line.size(), 29u) << line;
}

// Progress is written to standard error; a reader of it that quits early (`2>&1 | head -1`)
// must cost the progress, never the work: the process is not killed by SIGPIPE.
TEST(TerminalProgressOffATerminal, AGoneReaderLeavesNoPipeSignalPending)
{
    // With the read end closed, a write to the pipe fails and raises SIGPIPE, whose default action
    // ends the process.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    {
        TerminalProgress display({}, pipeEnds[1]);
        display.Report({"Copiando", 1, 2});
        display.Note("una nota");
        display.Report({"Copiando", 2, 2});
    }
    ::close(pipeEnds[1]);
    // Surviving the writes is not enough: if SIGPIPE were merely blocked around them, it would
    // stay pending and strike when unblocked. The display has to consume the signals it causes.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "no SIGPIPE left for later";
    SUCCEED() << "still alive";
}

TEST(TerminalProgressRate, ARateUnderOneItemASecondIsNotShownAsZero)
{
    WrittenProgress written;
    TerminalProgress display =
        written.Display(false, {"{} left", suite::ProgressRate::Items, "files"});
    display.Report({"Grouping big.bin", 0, 10});
    // One item in 4 s is 0.25 a second, which would round to 0, so the rate is left out. The time
    // left still uses it: nine items at 4 s each make 36 s.
    written.Advance(4s);
    display.Report({"Grouping big.bin", 1, 10});
    const std::vector<std::string> lines = Lines(written.Text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Grouping big.bin  10%  36 s left");
}

TEST(TerminalProgressText, ControlCharactersOfAReportCannotActOnTheTerminal)
{
    WrittenProgress written;
    TerminalProgress display = written.Display(true);
    display.Report({"línea \033]0;título\007 S1 PWR\rON", 1, 2});
    display.Note("respuesta \033[2J");
    const std::string text = written.Text();
    // The display sends escape sequences of its own, such as "\033[K", so the test looks for the
    // two that came in with the texts rather than for any escape byte.
    EXPECT_EQ(text.find("\033]"), std::string::npos) << text;
    EXPECT_EQ(text.find("\033[2J"), std::string::npos) << text;
    EXPECT_NE(text.find("\\x1b]0;título\\x07 S1 PWR\\x0dON"), std::string::npos) << text;
}

// A real pseudo-terminal, as a user's shell gives it: the display finds out by itself that
// it may redraw, and how wide the line may be.
TEST(TerminalProgressOnATerminal, FindsOutItIsOnATerminalAndHowWide)
{
    const auto [master, terminal] = suite::test::OpenPseudoTerminal(50);
    {
        TerminalProgress display({}, terminal);
        display.Report({std::string(100, 'a'), 1, 2});
    }
    std::string text;
    char block[4096];
    while (::poll(std::vector<pollfd>{{master, POLLIN, 0}}.data(), 1, 200) > 0) {
        const ssize_t got = ::read(master, block, sizeof block);
        if (got <= 0)
            break;
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(master);
    ::close(terminal);
    // The leading carriage return shows that the display chose redrawing by itself. The final
    // newline comes from its destructor, as Finish() is not called here.
    ASSERT_EQ(text.front(), '\r') << text;
    EXPECT_EQ(text.back(), '\n');
    const std::string line = LastDrawn(text.substr(0, text.size() - 1));
    EXPECT_LE(line.size(), 49u) << line;
}

TEST(TerminalProgressOffATerminal, APipeGetsPlainLines)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    {
        TerminalProgress display({}, pipeEnds[1]);
        display.Report({"Copiando", 1, 2});
    }
    char block[256] = {};
    // The report is already in the pipe because the display has ended, so this read does not wait.
    const ssize_t got = ::read(pipeEnds[0], block, sizeof block);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    // A failed read gives -1, which would turn into a huge length as std::size_t; it is raised to
    // 0 so that the comparison fails normally.
    EXPECT_EQ(std::string(block, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
              "Copiando  50%\n");
}

// A log reader that went away (`2>&1 | head -1`) must not end the program in the middle of its
// work, as the default answer to SIGPIPE would: only the progress is lost, and the program
// goes on to its end.
TEST(TerminalProgressOffATerminal, AReaderThatWentAwayCostsOnlyTheProgress)
{
    // The block runs in a child process, so a SIGPIPE would end that child and not the test
    // program. Status 0 is reached after both modes have done their work; 2 marks a pipe that
    // could not be made.
    EXPECT_EXIT(
        {
            int pipeEnds[2];
            if (::pipe(pipeEnds) != 0)
                std::_Exit(2);
            ::close(pipeEnds[0]);
            for (const bool interactive : {false, true}) {
                // Both modes are tried, since redrawing and plain lines may write in different
                // ways. The mode is passed in, because a pipe would not be taken for a terminal.
                TerminalProgress display({}, pipeEnds[1], interactive,
                                         &TerminalProgress::Clock::now, 80);
                display.Report({"Grabando", 1, 2});
                display.Note("Aviso");
                display.Finish();
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
