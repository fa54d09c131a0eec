// The raw ICMP socket handed over by the helper vantel-icmp-socket, and what the user is told
// when the helper cannot be used. Handing over needs the helper to hold CAP_NET_RAW (or the
// test to run as root); without that the test is skipped, saying why.

#include "sniffer/engine/raw_icmp_socket.h"
#include "sniffer/engine/icmp_port.h"
#include "sniffer/engine/listener_events.h"
#include "tests/sniffer/engine/loopback.h"
#include "tests/support/temporary_folder.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace vantel {

namespace {

bool HelperCanOpenRawSockets(const std::string& helper)
{
    return ::geteuid() == 0 || ::getxattr(helper.c_str(), "security.capability", nullptr, 0) > 0;
}

std::string EchoRequest(const std::string& marker)
{
    std::string message = {8, 0, 0, 0, 0x56, 0x78, 0, 1};
    message += marker;
    const std::uint16_t checksum = IcmpChecksum(message);
    message[2] = static_cast<char>(checksum >> 8);
    message[3] = static_cast<char>(checksum & 0xFF);
    return message;
}

// Whether an echo reply (type 0) carrying `marker` arrives on the raw socket within 5 s.
bool ReplyArrives(int fd, const std::string& marker)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char block[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0)
            continue;
        const ssize_t got = ::recv(fd, block, sizeof block, 0);
        if (got < 20)
            continue;
        const std::size_t header = (static_cast<unsigned char>(block[0]) & 0x0F) * 4u;
        if (static_cast<std::size_t>(got) >= header + 8 && block[header] == 0 &&
            std::string(block + header + 8, static_cast<std::size_t>(got) - header - 8) == marker)
            return true;
    }
    return false;
}

}  // namespace

TEST(RawIcmpSocket, TheHelperHandsOverABoundSocketThatPingsLoopback)
{
    const std::string helper = IcmpHelperPath();
    ASSERT_TRUE(std::filesystem::exists(helper)) << helper << " is built with the engine";
    if (!HelperCanOpenRawSockets(helper))
        GTEST_SKIP() << "the helper needs cap_net_raw (sudo setcap cap_net_raw+ep " << helper
                     << ") or the test root";

    const Socket socket(OpenRawIcmpSocketThroughHelper(helper, "127.0.0.1"));
    ASSERT_GE(socket.get(), 0);
    int type = 0;
    int protocol = 0;
    socklen_t length = sizeof type;
    ASSERT_EQ(::getsockopt(socket.get(), SOL_SOCKET, SO_TYPE, &type, &length), 0);
    length = sizeof protocol;
    ASSERT_EQ(::getsockopt(socket.get(), SOL_SOCKET, SO_PROTOCOL, &protocol, &length), 0);
    EXPECT_EQ(type, SOCK_RAW);
    EXPECT_EQ(protocol, IPPROTO_ICMP);
    EXPECT_TRUE(::fcntl(socket.get(), F_GETFD) & FD_CLOEXEC) << "no child may inherit it";
    sockaddr_in bound{};
    length = sizeof bound;
    ASSERT_EQ(::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&bound), &length), 0);
    EXPECT_EQ(ntohl(bound.sin_addr.s_addr), INADDR_LOOPBACK);

    const std::string marker = "handed-over-" + std::to_string(::getpid());
    const std::string request = EchoRequest(marker);
    const sockaddr_in loopback = Loopback(0);
    ASSERT_EQ(::sendto(socket.get(), request.data(), request.size(), 0,
                       reinterpret_cast<const sockaddr*>(&loopback), sizeof loopback),
              static_cast<ssize_t>(request.size()));
    EXPECT_TRUE(ReplyArrives(socket.get(), marker));
}

// Each way the helper can be out of reach ends in a ListenerError with the user's next step,
// without waiting on a helper that never answers.
TEST(RawIcmpSocket, AnUnusableHelperIsRefusedWithWhatToDo)
{
    const suite::test::TemporaryFolder folder;
    folder.Write("not-executable", "#!/bin/sh\n");
    ::chmod((folder / "not-executable").c_str(), 0644);
    folder.Write("silent", "#!/bin/sh\nexit 0\n");
    ::chmod((folder / "silent").c_str(), 0755);
    folder.Write("hanging", "#!/bin/sh\nexec sleep 60\n");
    ::chmod((folder / "hanging").c_str(), 0755);

    struct Case {
        std::string helper;
        std::string address;
        std::string expected;  // the whole text, or a part of it
    };
    const Case cases[] = {
        {(folder / "missing").string(), "", "vantel-icmp-socket is not installed"},
        {(folder / "not-executable").string(), "", IcmpGroupRefusal},
        {(folder / "silent").string(), "", "ended without handing over a socket"},
        {(folder / "hanging").string(), "", "did not answer"},
        // The real helper checks the address before it needs any privilege.
        {IcmpHelperPath(), "not-an-address", "Invalid argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helper + " '" + c.address + "'");
        try {
            ::close(OpenRawIcmpSocketThroughHelper(c.helper, c.address));
            ADD_FAILURE() << "a socket was handed over";
        } catch (const ListenerError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace vantel
