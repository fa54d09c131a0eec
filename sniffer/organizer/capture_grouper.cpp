#include "sniffer/organizer/capture_grouper.h"

#include "sniffer/digest/md5_digest.h"
#include "sniffer/organizer/capture_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace vantel {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Md5OfCapture(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw GroupingError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    try {
        return Md5OfFile(file.get());
    } catch (const std::runtime_error&) {
        throw GroupingError("Cannot read file \"" + path + "\".");
    }
}

void CreateDigestFolder(const std::string& path)
{
    std::error_code error;
    fs::create_directory(fs::path(path), error);
    if (!error && !fs::is_directory(fs::path(path), error))
        error = std::make_error_code(std::errc::file_exists);
    if (error)
        throw GroupingError("Cannot create folder \"" + path + "\". " + error.message());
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

GroupingResult GroupByMd5(const std::string& folderText, CaptureTree& tree,
                          const GroupingProgress& progress)
{
    tree = CaptureTree{};
    // An empty text would mean the file system's root.
    if (folderText.empty())
        throw GroupingError("Choose the folder to organize.");

    const std::string folder = FolderWithSeparator(folderText);
    tree.root = folder;
    // Taken once: digest folders created below must not show up as work.
    const std::vector<std::string> names = ListCaptureFiles(folder);
    const int total = static_cast<int>(names.size());

    GroupingResult result;
    if (total > 0 && progress)
        progress(0, total);
    for (const std::string& name : names) {
        const std::string digest = Md5OfCapture(folder + name);
        const std::string digestFolder = folder + digest;

        DigestNode* node = nullptr;
        std::error_code error;
        if (fs::is_directory(fs::path(digestFolder), error)) {
            node = FindDigestNode(tree, digest);
            if (!node)
                node = &tree.digests.emplace_back(DigestNode{digest, false, {}});
        } else {
            CreateDigestFolder(digestFolder);
            node = &tree.digests.emplace_back(DigestNode{digest, true, {}});
            ++result.created;
        }

        const std::string target = FolderWithSeparator(digestFolder) + name;
        node->files.push_back(CaptureFileNode{name, MoveWithoutReplacing(folder + name, target)});

        ++result.files;
        if (progress)
            progress(result.files, total);
    }

    SortCaptureTree(tree);
    return result;
}

}  // namespace vantel
