/*
 * Runs a real transfer on a second thread against a simulated handheld in a child process, and
 * lets a test watch and judge both. A scratch project on disk supplies the job and the device's
 * folder, and job and simulator share one port number. Reports reach the test thread through a log
 * guarded by a mutex, the result or exception through a future that can be read once. The cancel
 * token and the log must outlive the transfer, which holds references to both.
 */
#include "tests/mapper/transfer/transfer_test_support.h"

#include "mapper/transfer/serve_project.h"
#include "mapper/transfer/transfer_error.h"

#include <fstream>
#include <random>
#include <sstream>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

namespace vistrel::test {

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // A missing file and an empty one both give an empty string, so a caller that must tell them
    // apart checks for existence first.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string RandomBytes(std::size_t size, unsigned seed)
{
    // The standard fixes this generator's sequence, so the same size and seed give the same bytes
    // on every run.
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

int OpenDescriptorCount()
{
    int count = 0;
    // The iterator's own descriptor is listed too, so a count is meaningful only when compared
    // with another count from here.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

std::uint16_t FreePort()
{
    asio::io_context io;
    for (;;) {
        // Port 0 lets the system pick a free TCP port. The acceptor stays open while UDP tries the
        // same number; if that is taken, both close and the next round draws again.
        asio::ip::tcp::acceptor tcp(io, {asio::ip::address_v4::any(), 0});
        const std::uint16_t port = tcp.local_endpoint().port();
        asio::ip::udp::socket udp(io, asio::ip::udp::v4());
        asio::error_code error;
        // The overload with an error code makes a busy UDP port a reason to retry instead of an
        // exception.
        udp.bind({asio::ip::address_v4::any(), port}, error);
        if (!error) {
            return port;
        }
    }
}

namespace {

// Covers values inside double quotes, where > and ' may stand as they are. Each input character is
// handled once, so an added & is not escaped again: a"b&c becomes a&quot;b&amp;c.
std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string PageXml(const std::string& name, const std::string& picture)
{
    return "        <pagina nombre=\"" + XmlEscaped(name) + "\" imagen=\"" + XmlEscaped(picture) +
           "\" ancho=\"10\" alto=\"10\">\r\n"
           "            <comandoInicial>\r\n"
           "                <comando sector=\"\" codigo=\"\" pagina=\"\" tipoComunicacion=\"wifi\" "
           "btMacAddress=\"\"/>\r\n"
           "            </comandoInicial>\r\n"
           "            <regiones/>\r\n"
           "        </pagina>\r\n";
}

}  // namespace

// The parameter is empty after the move, so the body reads pictures_.
ScratchProject::ScratchProject(PictureSet pictures) : pictures_(std::move(pictures))
{
    std::filesystem::create_directories(Folder());
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<qremoto versionFormato=\"12.10\" instalacion=\"Casa\" paginaInicial=\"p0\" "
        "orientacion=\"V\">\r\n"
        "    <paginas>\r\n";
    int page = 0;
    for (const auto& [name, bytes] : pictures_) {
        // The page is still written for a missing picture, so the device has a reason to ask for
        // it.
        if (bytes != "(missing)") {
            WriteBytes(Folder() / name, bytes);
        }
        // The map is sorted by name, so inicio.png and luces.png become p0 and p1; paginaInicial
        // relies on p0.
        xml += PageXml("p" + std::to_string(page++), name);
    }
    // An empty set has no first element to read.
    if (!pictures_.empty()) {
        xml += PageXml("again", pictures_.begin()->first);
    }
    xml += "    </paginas>\r\n</qremoto>\r\n";
    WriteBytes(ProjectFile(), xml);
    WriteBytes(Folder() / "secreto.txt", "not a picture");
}

TransferJob ScratchProject::Job(std::uint16_t port) const
{
    TransferJob job;
    job.projectFile = ProjectFile();
    for (const auto& entry : pictures_) {
        // Includes names marked missing: the transfer then accepts the name and fails on opening
        // the file.
        job.pictureNames.insert(entry.first);
    }
    // One number can serve both because one port is UDP and the other TCP; the simulator is given
    // the same pair.
    job.listenPort = port;
    job.devicePort = port;
    return job;
}

namespace {

std::vector<std::string> HandheldSimCommand(const std::filesystem::path& folder, std::uint16_t port,
                                            const std::vector<std::string>& extraArguments)
{
    std::vector<std::string> arguments = {
        HANDHELD_SIM_PATH, "--udp-port", std::to_string(port), "--tcp-port", std::to_string(port),
        "--timeout",       "30"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    arguments.push_back(folder.string());
    return arguments;
}

suite::test::ChildOptions IntoLog(const std::filesystem::path& log)
{
    suite::test::ChildOptions options;
    options.outputFile = log.string();
    options.errorIntoOutput = true;
    return options;
}

}  // namespace

// log_ must be declared before child_, whose initialiser reads it. The log lies beside the device
// folder, apart from the received files.
HandheldSim::HandheldSim(const std::filesystem::path& folder, std::uint16_t port,
                         std::vector<std::string> extraArguments)
    : log_(folder.parent_path() / ("sim-" + std::to_string(port) + ".log")),
      child_(HandheldSimCommand(folder, port, extraArguments), IntoLog(log_))
{}

int HandheldSim::Wait(std::chrono::milliseconds limit)
{
    return child_.Wait(limit);
}

std::string HandheldSim::Output() const
{
    return ReadBytes(log_);
}

void ProgressLog::Report(const suite::Progress& progress)
{
    std::lock_guard lock(mutex_);
    reports_.push_back(progress);
    changed_.notify_all();
}

bool ProgressLog::WaitFor(const std::string& text, std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    // Scans from the first report, so one that arrived before the call is not missed; for the same
    // reason, waiting twice for one text returns at once the second time.
    return changed_.wait_for(lock, limit, [&] {
        for (const auto& report : reports_) {
            if (report.text.rfind(text, 0) == 0) {
                return true;
            }
        }
        return false;
    });
}

std::vector<suite::Progress> ProgressLog::Reports()
{
    std::lock_guard lock(mutex_);
    // Returns a copy, since the transfer thread may still be adding reports.
    return reports_;
}

RunningTransfer::RunningTransfer(const TransferJob& job, suite::CancelToken& cancel,
                                 ProgressLog& progress)
    : cancel_(cancel), future_(std::async(std::launch::async, [job, &cancel, &progress] {
          return ServeProject(job, cancel, progress);
      }))
{}

RunningTransfer::~RunningTransfer()
{
    cancel_.Cancel();
    // Once the result has been taken the future is no longer valid and must not be waited on.
    if (future_.valid()) {
        future_.wait();
    }
}

bool RunningTransfer::EndsWithin(std::chrono::milliseconds limit)
{
    return future_.wait_for(limit) == std::future_status::ready;
}

TransferSummary RunningTransfer::Summary()
{
    if (!EndsWithin(20s)) {
        throw std::runtime_error("the transfer did not end");
    }
    // Empties the future: of Summary, EndedCancelled and Error, only one call can be made per
    // transfer, and EndsWithin has to come before it.
    return future_.get();
}

bool RunningTransfer::EndedCancelled()
{
    try {
        Summary();
    } catch (const suite::OperationCancelled&) {
        return true;
    }
    return false;
}

std::string RunningTransfer::Error()
{
    try {
        Summary();
    } catch (const TransferError& error) {
        return error.what();
    }
    return "(no error)";
}

testing::AssertionResult StopsPromptlyOnCancel(suite::CancelToken& cancel,
                                               RunningTransfer& transfer,
                                               std::chrono::milliseconds limit)
{
    const auto start = std::chrono::steady_clock::now();
    cancel.Cancel();
    if (!transfer.EndsWithin(limit)) {
        return testing::AssertionFailure()
               << "still running " << limit.count() << " ms after the cancel";
    }
    // Measured before EndedCancelled, which takes the result.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    if (!transfer.EndedCancelled()) {
        return testing::AssertionFailure() << "did not end as cancelled";
    }
    return testing::AssertionSuccess() << "stopped " << took.count() << " ms after the cancel";
}

}  // namespace vistrel::test
