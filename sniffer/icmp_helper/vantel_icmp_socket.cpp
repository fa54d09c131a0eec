// vantel-icmp-socket: opens one raw ICMP socket bound to the address it is given and hands it
// to vantel or vantel-cli (icmp_socket_handover.h), so that the window program holds no
// privilege. The package gives this file cap_net_raw and lets only the group vantel-icmp run
// it. Whoever runs it controls its arguments, environment and descriptors, so it keeps only
// CAP_NET_RAW before anything else, reads nothing but its one argument, loads nothing, and
// gives up the capability as soon as the socket is open.

#include "sniffer/icmp_helper/icmp_socket_handover.h"

#include <arpa/inet.h>
#include <linux/capability.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Raw system calls rather than libcap: the helper links only the C library.
bool KeepCapabilities(unsigned wanted)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned permitted = data[0].permitted & wanted;
    for (auto& word : data)
        word = {};
    data[0].effective = permitted;
    data[0].permitted = permitted;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Nothing this process starts may gain privileges, and no capability passes on to a child.
bool ConfineProcess()
{
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        return false;
    return KeepCapabilities(1u << CAP_NET_RAW);
}

int OpenBoundSocket(const char* address, int& error)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (address[0] != '\0' && ::inet_pton(AF_INET, address, &local.sin_addr) != 1) {
        error = EINVAL;
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    error = 0;
    return fd;
}

bool SendReply(int error, int fd)
{
    vantel::HandoverReply reply{error};
    iovec part{&reply, sizeof reply};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* rights = CMSG_FIRSTHDR(&message);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
    }
    return ::sendmsg(vantel::IcmpHelperChannel, &message, MSG_NOSIGNAL) ==
           static_cast<ssize_t>(sizeof reply);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!ConfineProcess())
        return 3;
    ::clearenv();
    if (argc != 2) {
        std::fputs("vantel-icmp-socket is started by vantel and vantel-cli, not by hand\n", stderr);
        return 2;
    }
    int error = 0;
    const int fd = OpenBoundSocket(argv[1], error);
    // The socket stays usable without the capability; nothing after this needs privilege.
    if (!KeepCapabilities(0))
        return 3;
    if (!SendReply(error, fd)) {
        std::fputs("vantel-icmp-socket is started by vantel and vantel-cli, not by hand\n", stderr);
        return 2;
    }
    return error == 0 ? 0 : 1;
}
