#include "sniffer/engine/capture_file.h"

#include "suite/regular_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace vantel {

namespace {

std::string SafeAddress(std::string_view address)
{
    std::string safe;
    safe.reserve(address.size());
    for (char c : address) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                             (c >= 'a' && c <= 'z') || c == '.' || c == '-';
        safe.push_back(allowed ? c : '_');
    }
    return safe;
}

[[noreturn]] void Fail(const std::string& path, const char* reason)
{
    throw CaptureFileError("Cannot write capture file \"" + path + "\". " + reason);
}

}  // namespace

std::string TcpCaptureName(std::string_view address, int port)
{
    return SafeAddress(address) + "_TCP_" + std::to_string(port);
}

std::string UdpCaptureName(std::string_view address, int port)
{
    return SafeAddress(address) + "_UDP_" + std::to_string(port);
}

std::string IcmpCaptureName(std::string_view address)
{
    return SafeAddress(address) + "_ICMP";
}

void AppendCapture(const std::string& folder, const std::string& name, std::string_view bytes)
{
    if (bytes.empty())
        return;
    const std::string path = (std::filesystem::path(folder) / name).string();

    // Non-blocking open: a FIFO planted under a capture name would otherwise stop the log for
    // ever waiting for a reader. No link is followed: whoever can write into the capture folder
    // could otherwise make the listener (root, for ICMP) append to any file. Only a regular
    // file takes payloads.
    suite::OpenFile file(::open(
        path.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0644));
    if (file.Descriptor() < 0)
        Fail(path, errno == ELOOP ? "It is not a regular file." : std::strerror(errno));
    struct stat status {};
    if (::fstat(file.Descriptor(), &status) != 0)
        Fail(path, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        Fail(path, "It is not a regular file.");
    // Other writers are shut out while the payload goes in, so two payloads never interleave.
    if (::flock(file.Descriptor(), LOCK_EX | LOCK_NB) != 0)
        Fail(path,
             errno == EWOULDBLOCK ? "The file is in use by another writer." : std::strerror(errno));

    // A capture file holds whole payloads only: when the disk fills half-way, what went in of
    // this payload is cut off again.
    const std::uint64_t before = file.Size();
    try {
        file.WriteAll(bytes);
    } catch (const std::system_error& error) {
        const std::string reason = error.code().message();
        if (::ftruncate(file.Descriptor(), static_cast<off_t>(before)) != 0)
            Fail(path, (reason + ". Part of the payload stayed in the file.").c_str());
        Fail(path, (reason + ". The file was cut back to its previous length.").c_str());
    }
}

}  // namespace vantel
