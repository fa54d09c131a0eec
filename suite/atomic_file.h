#pragma once
// Saves are atomic: the new content goes to a file beside the target, is flushed to the disk and
// only then renamed over the target, so a full disk, a crash or a failed write never leaves a
// half-written file; on failure the old file is untouched and nothing is left beside it.
// A new file gets the rights 0666 less the process's umask, as any program's new file does; a
// replaced file keeps its own, so a file the user made private stays private. Saving through a
// symbolic link replaces the file it points to and keeps the link. The file beside has a short name
// of its own, so a target whose name is as long as the system allows can still be saved. Failures
// throw std::system_error; code().message() is the system's reason.

#include "suite/regular_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace suite {

/// Replaces the content of `file` with `bytes` (creates it when missing).
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

/// The same save written in pieces, for content too large to hold at once or written with
/// progress and cancel: `file` is replaced only by Commit; a writer destroyed before that
/// removes what it wrote and leaves `file` as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& file);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    void Write(std::string_view bytes);
    void Commit();

private:
    struct Save;
    std::unique_ptr<Save> save_;
};

/// Replaces `to` with a copy of the regular file `from` the same way.
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

/// Told after each piece of a copy how many bytes are in so far; may throw to stop the copy
/// (the exception passes through, `to` stays as it was).
using CopiedBytes = std::function<void(std::uint64_t copied)>;

/// For a folder handed to someone else (a memory card): replaces `to` with the rest of the open
/// `source`, in pieces, so memory stays small whatever the size. Unlike the saves above, a
/// symbolic link at `to` is replaced itself by the new regular file, never written through:
/// in such a folder a link may point anywhere.
void CopyIntoHandedOnFolder(OpenFile& source, const std::filesystem::path& to,
                            const CopiedBytes& copied = {});

}  // namespace suite
