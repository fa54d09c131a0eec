// `vistrel-cli serve` as a terminal user sees it: the progress display, the result, the error
// line, exit status.

#include "mapper/transfer/serve_from_terminal.h"
#include "tests/mapper/transfer/transfer_test_support.h"
#include "suite/command_line.h"

#include <gtest/gtest.h>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <cstdio>
#include <memory>
#include <sstream>

namespace vistrel::test {

namespace {

// What a run printed: the result, the errors and the terminal display's plain lines.
struct ServeRun {
    int status;
    std::string out;
    std::string err;
    std::string progress;
};

ServeRun Serve(const TransferJob& job)
{
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> display(std::tmpfile(), &std::fclose);
    int status = 0;
    {
        suite::TerminalProgress progress(ServeProgressOptions(), ::fileno(display.get()), false,
                                         &suite::TerminalProgress::Clock::now, 80);
        status = ServeFromTerminal(job, progress, out, err);
    }
    std::string shown;
    std::rewind(display.get());
    for (int c; (c = std::fgetc(display.get())) != EOF;)
        shown += static_cast<char>(c);
    return {status, out.str(), err.str(), shown};
}

TEST(ServeFromTerminal, ShowsTheWaitAndTheProgressAndPrintsTheResultWithStatusZero)
{
    const ScratchProject project(PictureSet{{"inicio.png", RandomBytes(100, 5)}});
    const std::uint16_t port = FreePort();
    HandheldSim device(project.DeviceFolder(), port, {});

    const ServeRun run = Serve(project.Job(port));

    EXPECT_EQ(run.status, suite::ExitSuccess);
    EXPECT_EQ(run.out, "Operación concluída\n");
    EXPECT_EQ(run.err, "");
    // The wait as a line of its own, the first report of the transfer and its end.
    EXPECT_EQ(run.progress.rfind("Esperando conexión . . . (UDP " + std::to_string(port) +
                                     ")\nTransfiriendo...  0%\n",
                                 0),
              0u)
        << run.progress;
    const std::string last = "Transfiriendo imagen 1 de 1 (0,0 MB)  100%\n";
    ASSERT_GE(run.progress.size(), last.size()) << run.progress;
    EXPECT_EQ(run.progress.substr(run.progress.size() - last.size()), last) << run.progress;
    EXPECT_EQ(device.Wait(), 0) << device.Output();
}

TEST(ServeFromTerminal, FailureIsOneLineAndStatusOne)
{
    const ScratchProject project(PictureSet{{"inicio.png", "png"}});
    const std::uint16_t port = FreePort();
    asio::io_context io;
    const asio::ip::udp::socket holder(io, {asio::ip::address_v4::any(), port});

    const ServeRun run = Serve(project.Job(port));

    EXPECT_EQ(run.status, suite::ExitFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Error en la operación: bind\n");
    EXPECT_EQ(run.progress, "");
}

}  // namespace

}  // namespace vistrel::test
