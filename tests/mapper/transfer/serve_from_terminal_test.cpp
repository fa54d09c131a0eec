// `vistrel-cli serve` as a terminal user sees it: progress lines, the error line, exit status.

#include <gtest/gtest.h>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <sstream>

#include "mapper/transfer/serve_from_terminal.h"
#include "tests/mapper/transfer/transfer_test_support.h"

#include "suite/command_line.h"

namespace vistrel::test {

namespace {

TEST(ServeFromTerminal, PrintsEachStepAndEndsWithStatusZero)
{
    const ScratchProject project(PictureSet{{"inicio.png", RandomBytes(100, 5)}});
    const std::uint16_t port = FreePort();
    HandheldSim device(project.DeviceFolder(), port, {});
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(ServeFromTerminal(project.Job(port), out, err), suite::ExitSuccess);
    EXPECT_EQ(out.str(), "Esperando conexión . . . (UDP " + std::to_string(port) +
                             ")\n"
                             "Transfiriendo... (127.0.0.1)\n"
                             "Enviado casa.xml (" +
                             std::to_string(std::filesystem::file_size(project.ProjectFile())) +
                             " bytes)\n"
                             "Enviado inicio.png (100 bytes)\n"
                             "Operación concluída\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(device.Wait(), 0) << device.Output();
}

TEST(ServeFromTerminal, FailureIsOneLineAndStatusOne)
{
    const ScratchProject project(PictureSet{{"inicio.png", "png"}});
    const std::uint16_t port = FreePort();
    asio::io_context io;
    const asio::ip::udp::socket holder(io, {asio::ip::address_v4::any(), port});
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(ServeFromTerminal(project.Job(port), out, err), suite::ExitFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "Error en la operación: bind\n");
}

}  // namespace

}  // namespace vistrel::test
