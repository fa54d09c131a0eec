#pragma once
// Shared pieces of the transfer tests: a scratch project on disk, free loopback ports, the
// simulated handheld as a child process, progress seen from the transfer thread, and a count
// of the process's open file descriptors.

#include "mapper/transfer/serve_project.h"
#include "mapper/transfer/transfer_job.h"
#include "suite/cancel_token.h"
#include "suite/progress.h"
#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

#include <sys/types.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vistrel::test {

using namespace std::chrono_literals;

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string RandomBytes(std::size_t size, unsigned seed);

/// Descriptors open in this process right now.
int OpenDescriptorCount();

/// A port number free for both TCP and UDP on this machine at the time of the call.
std::uint16_t FreePort();

/// Picture file name → its bytes; "(missing)" names a picture that is not on disk.
using PictureSet = std::map<std::string, std::string>;

/// A project folder in a fresh scratch folder: the project file, its pictures, and one file
/// that is no picture ("secreto.txt").
class ScratchProject {
public:
    /// Pictures by name; the project gets one page per entry, plus a second page showing the
    /// first picture again.
    explicit ScratchProject(PictureSet pictures);
    ScratchProject(const ScratchProject&) = delete;
    ScratchProject& operator=(const ScratchProject&) = delete;

    [[nodiscard]] TransferJob Job(std::uint16_t port) const;
    [[nodiscard]] const std::filesystem::path& Root() const { return root_.Path(); }
    [[nodiscard]] std::filesystem::path Folder() const { return root_ / "proyecto"; }
    [[nodiscard]] std::filesystem::path ProjectFile() const { return Folder() / "casa.xml"; }
    [[nodiscard]] std::filesystem::path DeviceFolder() const { return root_ / "dispositivo"; }
    [[nodiscard]] const PictureSet& Pictures() const { return pictures_; }

private:
    suite::test::TemporaryFolder root_;
    PictureSet pictures_;
};

/// handheld-sim running as a child process; killed if still running when destroyed.
class HandheldSim {
public:
    HandheldSim(const std::filesystem::path& folder, std::uint16_t port,
                std::vector<std::string> extraArguments);
    HandheldSim(const HandheldSim&) = delete;
    HandheldSim& operator=(const HandheldSim&) = delete;

    /// Its exit status, or -1 when it did not end within `limit` (it is then killed).
    int Wait(std::chrono::milliseconds limit = 20s);
    /// What it printed on stdout and stderr.
    [[nodiscard]] std::string Output() const;

private:
    std::filesystem::path log_;
    suite::test::ChildProcess child_;
};

/// The start of the report after each file sent: "Transfiriendo imagen 1 de 3 (0,1 MB)".
inline constexpr const char* SentText = "Transfiriendo imagen ";

/// Collects the progress reports of a transfer running on another thread.
class ProgressLog : public suite::ProgressSink {
public:
    void Report(const suite::Progress& progress) override;
    /// Waits until a report whose text starts with `text` has arrived; false on time-out.
    bool WaitFor(const std::string& text, std::chrono::milliseconds limit = 10s);
    [[nodiscard]] std::vector<suite::Progress> Reports();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<suite::Progress> reports_;
};

/// ServeProject on its own thread. Destroying it cancels the transfer and waits for its end,
/// so a failed test never leaves it running.
class RunningTransfer {
public:
    RunningTransfer(const TransferJob& job, suite::CancelToken& cancel, ProgressLog& progress);
    ~RunningTransfer();
    RunningTransfer(const RunningTransfer&) = delete;
    RunningTransfer& operator=(const RunningTransfer&) = delete;

    [[nodiscard]] bool EndsWithin(std::chrono::milliseconds limit);
    /// What it returned; raises its TransferError or suite::OperationCancelled.
    TransferSummary Summary();
    /// True when it ended with suite::OperationCancelled.
    bool EndedCancelled();
    /// Its error text, or "(no error)".
    std::string Error();

private:
    suite::CancelToken& cancel_;
    std::future<TransferSummary> future_;
};

/// Cancels the transfer and checks that it ends as cancelled within `limit` (a behaviour bound,
/// not a speed figure: the wait slice is one second).
testing::AssertionResult StopsPromptlyOnCancel(suite::CancelToken& cancel,
                                               RunningTransfer& transfer,
                                               std::chrono::milliseconds limit = 3s);

}  // namespace vistrel::test
