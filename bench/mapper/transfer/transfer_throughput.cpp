// Hands a project of 100 pictures of 1 MB to a device over loopback and prints the throughput
// beside that of a plain TCP copy of the same bytes in the same run, as a ratio. The device is
// played twice: inside this process (reads and discards, like the plain copy's receiver) and
// by the handheld-sim process (stores every file, as a phone would).
//
//   vistrel_transfer_bench [PICTURES [BYTES_PER_PICTURE [ROUNDS]]]
//
// The figure that counts is the in-process device's ratio: at least 0.9 of the plain copy.

#include "mapper/transfer/frame_codec.h"
#include "mapper/transfer/serve_project.h"
#include "mapper/transfer/transfer_constants.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

namespace {

using namespace vistrel;

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The bench's own record of the files on disk. The total counts file contents only, without frame
// headers or requested names, so the framed transfer and the plain copy can both be checked
// against it.
struct Project {
    fs::path folder;
    fs::path file;
    std::vector<std::string> pictures;
    std::uint64_t totalBytes = 0;  // project file and pictures
};

Project MakeProject(const fs::path& folder, int pictureCount, std::size_t pictureBytes)
{
    Project project{folder, folder / "bench.xml", {}, 0};
    fs::create_directories(folder);
    // The fixed seed gives the same bytes in every run. The pictures are random data under a .png
    // name, not images that could be decoded.
    std::mt19937_64 random(42);
    std::vector<char> bytes(pictureBytes);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<qremoto versionFormato=\"12.10\" "
        "instalacion=\"Bench\" paginaInicial=\"p0\" orientacion=\"V\">\r\n    <paginas>\r\n";
    for (int i = 0; i < pictureCount; ++i) {
        const std::string name = "foto" + std::to_string(i) + ".png";
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        project.pictures.push_back(name);
        xml += "        <pagina nombre=\"p" + std::to_string(i) + "\" imagen=\"" + name +
               "\" ancho=\"1\" alto=\"1\"><comandoInicial><comando sector=\"\" codigo=\"\" "
               "pagina=\"\" "
               "tipoComunicacion=\"wifi\" "
               "btMacAddress=\"\"/></comandoInicial><regiones/></pagina>\r\n";
        project.totalBytes += pictureBytes;
    }
    xml += "    </paginas>\r\n</qremoto>\r\n";
    std::ofstream(project.file, std::ios::binary) << xml;
    project.totalBytes += xml.size();
    return project;
}

// Binding to port 0 lets the system pick a port. The acceptor closes on return, which leaves the
// number for the caller to bind.
std::uint16_t FreePort()
{
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    return acceptor.local_endpoint().port();
}

// One number serves for both ports because UDP and TCP have separate port spaces: Vistrel listens
// for the request over UDP and the device accepts the connection over TCP.
TransferJob JobFor(const Project& project, std::uint16_t port)
{
    TransferJob job;
    job.projectFile = project.file;
    job.pictureNames.insert(project.pictures.begin(), project.pictures.end());
    job.listenPort = port;
    job.devicePort = port;
    return job;
}

// Tells the bench when the transfer listens for the request.
class ListeningSignal : public suite::ProgressSink {
public:
    void Report(const suite::Progress& progress) override
    {
        // A promise can be fulfilled only once and a second set_value throws, so a signal serves a
        // single transfer that reports Waiting a single time.
        if (progress.text == transfer_text::Waiting)
            listening_.set_value();
    }
    std::future<void> Listening() { return listening_.get_future(); }

private:
    std::promise<void> listening_;
};

// Vistrel serving the project on its own thread, returned once it listens for the request.
std::future<TransferSummary> ServeWhenListening(const Project& project, std::uint16_t port,
                                                suite::CancelToken& cancel)
{
    // Shared with the lambda because this function returns while the transfer is still running and
    // may still report progress. The project and the cancel token are captured by reference
    // instead, so the caller must keep them alive until the transfer ends.
    auto signal = std::make_shared<ListeningSignal>();
    std::future<void> listening = signal->Listening();
    auto transfer = std::async(std::launch::async, [&project, port, &cancel, signal] {
        return ServeProject(JobFor(project, port), cancel, *signal);
    });
    // A datagram sent before the UDP socket is open would be lost, so the caller gets the transfer
    // back only after the Waiting report.
    listening.wait();
    return transfer;
}

// Reads one frame and returns its payload length without the header. The payload goes through the
// buffer piece by piece and each piece overwrites the last: a frame of 1 MiB takes 16 reads with a
// 64 KiB buffer. An empty frame ends after the header.
std::uint64_t DiscardFrame(asio::ip::tcp::socket& socket, std::vector<char>& buffer)
{
    FrameHeader header{};
    asio::read(socket, asio::buffer(header));
    std::uint64_t remaining = DecodeFrameLength(header);
    const std::uint64_t length = remaining;
    while (remaining > 0) {
        // Capping the read at what remains keeps it from swallowing the header of the next frame.
        const std::size_t n = std::min<std::uint64_t>(remaining, buffer.size());
        asio::read(socket, asio::buffer(buffer.data(), n));
        remaining -= n;
    }
    return length;
}

void WriteFrame(asio::ip::tcp::socket& socket, std::string_view payload)
{
    // The length travels as 32 bits, so a payload has to stay below 4 GiB.
    const FrameHeader header = EncodeFrameLength(static_cast<std::uint32_t>(payload.size()));
    // Header and payload go out in one gathered write, without first being copied together. The
    // parts only point at both, which must live until the write returns.
    const std::array<asio::const_buffer, 2> parts{asio::buffer(header),
                                                  asio::buffer(payload.data(), payload.size())};
    asio::write(socket, parts);
}

// Vistrel against a device in this process that discards what it receives.
double TransferToDiscardingDevice(const Project& project)
{
    const std::uint16_t port = FreePort();
    asio::io_context io;
    // The device listens before Vistrel is started, so the connection made in answer to the
    // request finds an open port.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), port});
    suite::CancelToken cancel;
    auto transfer = ServeWhenListening(project, port, cancel);

    // The clock starts once both sides are listening, which leaves the setup out of the figure.
    const auto start = Clock::now();
    asio::ip::udp::socket udp(io, asio::ip::udp::v4());
    udp.send_to(asio::buffer(RequestText.data(), RequestText.size()),
                {asio::ip::address_v4::loopback(), port});
    asio::ip::tcp::socket socket = acceptor.accept();
    std::vector<char> buffer(64 * 1024);
    // The project file arrives first and unasked. After it, each picture is requested by name and
    // read in full before the next name is sent.
    std::uint64_t received = DiscardFrame(socket, buffer);
    for (const std::string& name : project.pictures) {
        WriteFrame(socket, name);
        received += DiscardFrame(socket, buffer);
    }
    WriteFrame(socket, EndText);
    // Waits for the serving thread to finish, so its closing work is timed too, and rethrows an
    // exception it ended with.
    transfer.get();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (received != project.totalBytes) {
        std::fprintf(stderr, "device received %llu bytes, expected %llu\n",
                     static_cast<unsigned long long>(received),
                     static_cast<unsigned long long>(project.totalBytes));
    }
    return seconds;
}

// The same bytes read from the same files and written to one TCP connection, no framing.
double PlainTcpCopy(const Project& project, std::size_t blockSize, bool noDelay = false)
{
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    const auto endpoint = acceptor.local_endpoint();
    // Unlike in the framed transfer, the start of the sending thread and its connection fall
    // inside the measured time.
    const auto start = Clock::now();
    auto sender = std::async(std::launch::async, [&] {
        asio::io_context senderIo;
        asio::ip::tcp::socket socket(senderIo);
        socket.connect(endpoint);
        socket.set_option(asio::ip::tcp::no_delay(noDelay));
        std::vector<char> block(blockSize);
        std::vector<fs::path> files = {project.file};
        for (const std::string& name : project.pictures) {
            files.push_back(project.folder / name);
        }
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            // A read that meets the end of the file fails but may still have delivered bytes,
            // which gcount reveals. A file of 100 KB in 64 KiB blocks gives one full block, then a
            // failed read with the rest, then a failed read with 0 bytes that ends the loop.
            while (in.read(block.data(), static_cast<std::streamsize>(block.size())) ||
                   in.gcount() > 0) {
                asio::write(socket,
                            asio::buffer(block.data(), static_cast<std::size_t>(in.gcount())));
            }
        }
    });
    asio::ip::tcp::socket socket = acceptor.accept();
    std::vector<char> buffer(64 * 1024);
    std::uint64_t received = 0;
    asio::error_code error;
    // With no framing, the end of the data is the closing of the connection: the sender's socket
    // is destroyed when its lambda returns, and read_some then reports end of file.
    while (!error) {
        received += socket.read_some(asio::buffer(buffer), error);
    }
    sender.get();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (received != project.totalBytes) {
        std::fprintf(stderr, "plain copy received %llu bytes\n",
                     static_cast<unsigned long long>(received));
    }
    return seconds;
}

// Vistrel against the simulated handheld, which stores every file in a folder.
double TransferToHandheldSim(const Project& project, const fs::path& deviceFolder)
{
    const std::uint16_t port = FreePort();
    suite::CancelToken cancel;
    auto transfer = ServeWhenListening(project, port, cancel);
    // Taken before the fork, so launching the handheld-sim process counts towards its time.
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string portText = std::to_string(port);
        // Only standard output is silenced, which keeps the simulator's messages out of the result
        // table. Its errors still reach the terminal.
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::execl(HANDHELD_SIM_PATH, "handheld-sim", "--udp-port", portText.c_str(), "--tcp-port",
                portText.c_str(), deviceFolder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    bool finished = true;
    try {
        // A failed transfer surfaces here as an exception. It is only noted, so that the child is
        // still waited for below and does not remain as a zombie.
        transfer.get();
    } catch (const std::exception&) {
        finished = false;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A simulator that could not be started also ends up here, through exit status 127.
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the transfer to handheld-sim failed\n");
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const int pictures = argc > 1 ? std::atoi(argv[1]) : 100;
    const std::size_t pictureBytes = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1024 * 1024;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;

    const fs::path root =
        fs::temp_directory_path() / ("vistrel-transfer-bench-" + std::to_string(::getpid()));
    const Project project = MakeProject(root / "proyecto", pictures, pictureBytes);
    // Decimal megabytes: the default 100 pictures of 1,048,576 bytes come to about 104.9 MB.
    const double megabytes = static_cast<double>(project.totalBytes) / 1e6;

    PlainTcpCopy(project, 64 * 1024);  // warms the page cache for every measurement alike
    // The machine may be busy with other work: the rounds interleave the measurements so that a
    // busy moment does not fall on one of them only, and each keeps its best round.
    double plain = 1e30;
    // The start values are far above any real time, so the first round replaces them.
    double plainSmall = 1e30;
    double plainNoDelay = 1e30;
    double vistrel = 1e30;
    double withSim = 1e30;
    for (int round = 0; round < rounds; ++round) {
        plain = std::min(plain, PlainTcpCopy(project, 64 * 1024));
        plainSmall = std::min(plainSmall, PlainTcpCopy(project, 8192));
        plainNoDelay = std::min(plainNoDelay, PlainTcpCopy(project, 256 * 1024, true));
        vistrel = std::min(vistrel, TransferToDiscardingDevice(project));
        withSim = std::min(withSim, TransferToHandheldSim(project, root / "dispositivo"));
    }
    // Vistrel is compared with the fastest plain copy, whatever its write size.
    const double reference = std::min({plain, plainSmall, plainNoDelay});

    std::printf("project: %d pictures of %zu bytes, %.1f MB in all; best of %d rounds, loopback\n",
                pictures, pictureBytes, megabytes, rounds);
    // Every measurement moves the same bytes, so the ratio of throughputs is the inverse ratio of
    // times: 0.100 s for the fastest plain copy and 0.110 s for Vistrel give 0.91. The fastest
    // plain row itself shows 1.00.
    const auto row = [megabytes, reference](const char* what, double seconds) {
        std::printf("%-44s %8.1f MB/s  (%.3f s)  ratio to fastest plain copy %.2f\n", what,
                    megabytes / seconds, seconds, reference / seconds);
    };
    row("plain TCP copy (64 KiB writes)", plain);
    row("plain TCP copy (8 KiB writes)", plainSmall);
    row("plain TCP copy (256 KiB writes, TCP_NODELAY)", plainNoDelay);
    row("Vistrel transfer, in-process device", vistrel);
    row("Vistrel transfer, handheld-sim (stores)", withSim);
    // Passing an error code makes remove_all report a failure there instead of throwing, so a
    // leftover folder does not spoil a finished run.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
