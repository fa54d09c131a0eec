#include "sniffer/organizer/capture_grouper.h"

#include "sniffer/digest/md5_digest.h"
#include "sniffer/organizer/capture_folder.h"

#include "suite/progress.h"
#include "suite/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantel {

namespace {

constexpr const char* NotRegularFile = "not a regular file";
constexpr const char* OwnDigestName = "it has the name of its own digest folder";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Whoever may write into the capture folder may plant links, pipes and devices there; the
// organizer may run as root. So a capture is opened relative to the folder, without following
// a link, without waiting for a writer (a pipe) and only when it is a regular file: a device
// such as /dev/zero would never end. Returns a closed file for an entry that is to be skipped.
suite::OpenFile OpenCapture(int folder, const std::string& folderText, const std::string& name)
{
    struct stat status {};
    // Looked at before opening: opening some devices already acts on them.
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode))
        return {};
    suite::OpenFile file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Descriptor() < 0) {
        if (errno == ELOOP)
            return {};
        throw GroupingError("Cannot open file \"" + folderText + name + "\". " +
                            std::strerror(errno));
    }
    // Swapped for something else since it was looked at.
    if (::fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return file;
}

// How many blocks of a capture are read between two repeats of the progress report.
constexpr int BlocksPerReport = 256;

// A large capture is read for a long time: its report is repeated now and then, so that a
// display that held it back (it came right after the one before) shows it.
std::string Md5OfCapture(suite::OpenFile file, const std::string& path,
                         const suite::CancelToken& cancel, suite::ProgressSink& progress,
                         const suite::Progress& reading)
{
    const int descriptor = file.Descriptor();
    std::unique_ptr<std::FILE, FileCloser> stream(::fdopen(descriptor, "rb"));
    if (!stream)
        throw GroupingError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    static_cast<void>(file.Release());  // the stream closes it now
    try {
        int blocks = 0;
        return Md5OfFile(stream.get(), [&] {
            if (cancel.IsCancelled())
                throw suite::OperationCancelled();
            if (++blocks % BlocksPerReport == 0)
                progress.Report(reading);
        });
    } catch (const suite::OperationCancelled&) {
        throw;
    } catch (const DigestError&) {
        throw GroupingError("Cannot read file \"" + path + "\".");
    }
}

// The digest folder opened as a real folder inside the organised one: a link of that name,
// wherever it points, is never gone through. `created` tells whether this call made it.
suite::OpenFile OpenDigestFolder(int folder, const std::string& folderText,
                                 const std::string& digest, bool& created)
{
    created = ::mkdirat(folder, digest.c_str(), 0777) == 0;
    const int failure = created ? 0 : errno;
    if (!created && failure != EEXIST)
        throw GroupingError("Cannot create folder \"" + folderText + digest + "\". " +
                            std::strerror(failure));
    suite::OpenFile opened(
        ::openat(folder, digest.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (opened.Descriptor() < 0) {
        const int reason = errno == ENOTDIR || errno == ELOOP ? EEXIST : errno;
        throw GroupingError("Cannot create folder \"" + folderText + digest + "\". " +
                            std::strerror(reason));
    }
    return opened;
}

}  // namespace

int CountCaptureFiles(const std::string& folderText)
{
    if (folderText.empty())
        return 0;
    return static_cast<int>(ListCaptureFiles(FolderWithSeparator(folderText)).size());
}

int ProgressPercent(int done, int total)
{
    return total > 0 ? static_cast<int>(static_cast<long long>(done) * 100 / total) : 100;
}

std::string FilesToProcessText(int count)
{
    return std::to_string(count) + " files to process";
}

std::string GroupingSummaryText(const GroupingResult& result)
{
    return std::to_string(result.files) + " Files - " + std::to_string(result.created) + " New";
}

GroupingResult GroupByMd5(const std::string& folderText, suite::CancelToken& cancel,
                          suite::ProgressSink& progress)
{
    // An empty text would mean the file system's root.
    if (folderText.empty())
        throw GroupingError("Choose the folder to organize.");

    const std::string folder = FolderWithSeparator(folderText);
    GroupingResult result;
    CaptureTree& tree = result.tree;
    tree.root = folder;
    // Every step below is relative to this descriptor, so a link planted under a digest name
    // or a folder renamed meanwhile cannot send a capture out of the folder.
    const suite::OpenFile opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.Descriptor() < 0)
        throw GroupingError("Cannot open folder \"" + folder + "\". " + std::strerror(errno),
                            std::move(tree));
    const int folderDescriptor = opened.Descriptor();
    // Taken once: digest folders created below must not show up as work.
    const std::vector<std::string> names = ListCaptureFiles(folder);
    const std::uint64_t total = names.size();

    std::uint64_t done = 0;
    try {
        for (const std::string& name : names) {
            if (cancel.IsCancelled())
                throw suite::OperationCancelled();
            const suite::Progress reading{"Grouping " + name, done, total};
            progress.Report(reading);
            suite::OpenFile capture = OpenCapture(folderDescriptor, folder, name);
            if (capture.Descriptor() < 0) {
                tree.skipped.push_back(CaptureFileNode{name, NotRegularFile});
            } else {
                const std::string digest =
                    Md5OfCapture(std::move(capture), folder + name, cancel, progress, reading);
                // An empty file called D41D8CD98F00B204E9800998ECF8427E (or any file named
                // after its own content) would have to become its own folder.
                if (name == digest) {
                    tree.skipped.push_back(CaptureFileNode{name, OwnDigestName});
                } else {
                    bool created = false;
                    const suite::OpenFile digestFolder =
                        OpenDigestFolder(folderDescriptor, folder, digest, created);
                    DigestNode* node = created ? nullptr : FindDigestNode(tree, digest);
                    if (!node)
                        node = &tree.digests.emplace_back(DigestNode{digest, created, {}});
                    if (created)
                        ++result.created;
                    node->files.push_back(CaptureFileNode{
                        name,
                        MoveWithoutReplacing(folderDescriptor, name, digestFolder.Descriptor())});
                    ++result.files;
                }
            }
            ++done;
        }
    } catch (const GroupingError& failure) {
        throw GroupingError(failure.what(), std::move(tree));
    }
    if (total > 0)
        progress.Report({"Grouping finished", total, total});

    SortCaptureTree(tree);
    return result;
}

}  // namespace vantel
