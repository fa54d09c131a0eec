/*
 * Obtains a raw ICMP socket, first by opening it in this process and, only when that is refused
 * for lack of permission, through a separate helper program. The helper is spawned with one end of
 * a Unix socket pair and sends back a small reply with the descriptor attached. Both ways end in a
 * descriptor the caller owns and must close; failures leave as ListenerError. The helper's process
 * is reaped before the call returns or throws, and the calling thread blocks meanwhile.
 */
#include "sniffer/engine/raw_icmp_socket.h"

#include "sniffer/engine/listener_events.h"
#include "sniffer/icmp_helper/icmp_socket_handover.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

namespace vantel {

namespace {

// Sole owner of one descriptor, closed on every way out, exceptions included. It can be neither
// copied nor moved, so ownership leaves only through Release, which puts -1 in place and makes the
// destructor do nothing.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Reset(); }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    // Closes what is held before taking the new descriptor, so it must not be given the one it
    // already holds.
    void Reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Milliseconds, so five seconds; a signal that interrupts the poll starts the full time again.
constexpr int HandoverTimeoutMs = 5000;

// Decides between fallback and failure in OpenRawIcmpSocket, and picks the advice in the two
// helper messages.
bool NotPermitted(int error)
{
    return error == EPERM || error == EACCES;
}

ListenerError SystemFailure(int error, const std::string& context)
{
    return ListenerError(error, context + std::strerror(error));
}

// Takes the error of access or of the spawn: ENOENT becomes "not installed", a permission error
// the advice about the group, and anything else the system's own text.
ListenerError HelperRefusal(int error, const std::string& helper)
{
    if (error == ENOENT)
        return ListenerError(error,
                             "Listening for ICMP needs root or the CAP_NET_RAW capability; " +
                                 std::string(IcmpHelperName) + " is not installed.");
    if (NotPermitted(error))
        return ListenerError(error, IcmpGroupRefusal);
    return SystemFailure(error, "Cannot start " + helper + ": ");
}

// Reports failure through `error` instead of throwing, because the caller still has the helper to
// try. An empty host leaves the zeroed address, which binds every interface. A malformed one gives
// EINVAL, which is no permission error, so the helper is not asked.
int OpenDirectly(const std::string& localHost, int& error)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (!localHost.empty() && ::inet_pton(AF_INET, localHost.c_str(), &local.sin_addr) != 1) {
        error = EINVAL;
        return -1;
    }
    Descriptor socket(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (socket.Get() < 0 ||
        ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // Saved before the return, since closing the socket in the destructor may change errno.
        error = errno;
        return -1;
    }
    return socket.Release();
}

// The helper's one reply, with the socket when it has one.
int ReceiveHandover(int channel, const std::string& helper)
{
    HandoverReply reply{};
    iovec part{&reply, sizeof reply};
    // The kernel writes a cmsghdr at the start of this buffer, hence the alignment; CMSG_SPACE
    // includes the padding around the one descriptor.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // The helper answers at once; a window waiting on one that hangs must not wait for ever.
    pollfd ready{channel, POLLIN, 0};
    int polled = 0;
    do
        polled = ::poll(&ready, 1, HandoverTimeoutMs);
    while (polled < 0 && errno == EINTR);
    if (polled == 0)
        throw ListenerError(ETIMEDOUT, helper + " did not answer.");
    ssize_t got = 0;
    do
        got = ::recvmsg(channel, &message, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        throw SystemFailure(errno, "No answer from " + helper + ": ");

    // Owns the received descriptor before the reply is judged, so each throw below closes it.
    // Should more than one arrive, Reset closes the earlier one.
    Descriptor handed;
    for (cmsghdr* rights = CMSG_FIRSTHDR(&message); rights;
         rights = CMSG_NXTHDR(&message, rights)) {
        if (rights->cmsg_level == SOL_SOCKET && rights->cmsg_type == SCM_RIGHTS &&
            rights->cmsg_len == CMSG_LEN(sizeof(int))) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(rights), sizeof fd);
            handed.Reset(fd);
        }
    }
    // Zero bytes means the helper closed its end without a reply; a partial reply is refused the
    // same way.
    if (got != static_cast<ssize_t>(sizeof reply))
        throw ListenerError(0, helper + " ended without handing over a socket.");
    if (reply.error == 0 && handed.Get() >= 0)
        return handed.Release();
    if (NotPermitted(reply.error))
        throw ListenerError(reply.error,
                            "Listening for ICMP needs root or the CAP_NET_RAW capability, and " +
                                helper +
                                " does not have it (sudo dpkg-reconfigure installer-suite, "
                                "or sudo setcap cap_net_raw+ep " +
                                helper + ").");
    // A reply that claims success but brings no descriptor becomes EPROTO, as there is no error
    // number to show.
    throw SystemFailure(reply.error != 0 ? reply.error : EPROTO, "");
}

}  // namespace

std::string IcmpHelperPath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path installed = folder / SUITE_ICMP_HELPER_FROM_BINDIR;
    if (std::filesystem::exists(installed, error))
        return installed.lexically_normal().string();
    return (folder / IcmpHelperName).string();
}

int OpenRawIcmpSocketThroughHelper(const std::string& helper, const std::string& localHost)
{
    // A clear refusal for a helper this user may not run, rather than the spawn's bare error.
    if (::access(helper.c_str(), F_OK) != 0 || ::access(helper.c_str(), X_OK) != 0)
        throw HelperRefusal(errno, helper);

    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        throw SystemFailure(errno, "Cannot reach " + helper + ": ");
    Descriptor ours(pair[0]);
    Descriptor theirs(pair[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate at the agreed number loses close-on-exec, so it survives into the helper while
    // both original ends of the pair are closed there.
    posix_spawn_file_actions_adddup2(&actions, theirs.Get(), IcmpHelperChannel);
    // The helper gets no environment at all; it would ignore it anyway.
    char* const environment[] = {nullptr};
    // The spawn wants writable argument strings, hence the copies. An empty host is still passed,
    // as an empty argument.
    std::string address = localHost;
    std::string program = helper;
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value here; errno is not used.
    const int spawned =
        ::posix_spawn(&child, helper.c_str(), &actions, nullptr, arguments, environment);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw HelperRefusal(spawned, helper);
    // With our copy of its end closed, a helper that dies unanswered ends the wait.
    theirs.Reset();

    int result = -1;
    // A helper that failed or hangs is killed before it is waited for, otherwise the wait might
    // not end. After success it is only waited for, so no zombie remains.
    try {
        result = ReceiveHandover(ours.Get(), helper);
    } catch (...) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        throw;
    }
    ::waitpid(child, nullptr, 0);
    return result;
}

int OpenRawIcmpSocket(const std::string& localHost)
{
    int error = 0;
    const int fd = OpenDirectly(localHost, error);
    if (fd >= 0)
        return fd;
    if (!NotPermitted(error))
        throw SystemFailure(error, "");
    return OpenRawIcmpSocketThroughHelper(IcmpHelperPath(), localHost);
}

}  // namespace vantel
