#include "capture_file.h"

#include "suite/regular_file.h"

#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

std::string SafeAddress(std::string_view address)
{
    std::string safe;
    safe.reserve(address.size());
    for (char c : address) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
                             c == '-';
        safe.push_back(allowed ? c : '_');
    }
    return safe;
}

[[noreturn]] void Fail(const std::string& path, const char* reason)
{
    throw std::runtime_error("Cannot write capture file \"" + path + "\". " + reason);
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
    if (bytes.empty()) return;
    const std::string path = (std::filesystem::path(folder) / name).string();

    // Only a regular file takes payloads: a FIFO planted under a capture name would otherwise
    // stop the log for ever waiting for a reader.
    suite::OpenFile file;
    try {
        file = suite::OpenRegularFile(path, suite::FileAccess::Append, 0644);
    } catch (const std::system_error& error) {
        Fail(path, error.code() == suite::FileProblem::NotRegularFile ? "It is not a regular file."
                                                                     : error.code().message().c_str());
    }
    // Other writers are shut out while the payload goes in, so two payloads never interleave.
    if (::flock(file.Descriptor(), LOCK_EX | LOCK_NB) != 0)
        Fail(path, errno == EWOULDBLOCK ? "The file is in use by another writer." : std::strerror(errno));
    try {
        file.WriteAll(bytes);
    } catch (const std::system_error& error) {
        Fail(path, error.code().message().c_str());
    }
}
