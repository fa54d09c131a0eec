/*
 * Gives a test a uniquely named folder and small file helpers relative to it, and clears the
 * folder away in the destructor.
 */
#include "tests/support/temporary_folder.h"

#include "tests/support/file_bytes.h"

#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace suite::test {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real
    // folder's name.
    std::string pattern = (fs::temp_directory_path() / "suite-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // Errors go into this code because a destructor must not throw.
    std::error_code ignored;
    // A test may have made folders read-only to provoke failures; removal needs them writable.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto entry = fs::recursive_directory_iterator(path_, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
        // The permission is added before the increment descends into the folder, which has to be
        // readable by then. Links are skipped, as changing permissions would follow them out of
        // this folder.
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

void TemporaryFolder::Write(const fs::path& relative, std::string_view bytes) const
{
    WriteFileBytes(path_ / relative, bytes);
}

std::string TemporaryFolder::Read(const fs::path& relative) const
{
    return ReadFileBytes(path_ / relative);
}

bool TemporaryFolder::Exists(const fs::path& relative) const
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path_ / relative, ignored));
}

std::size_t TemporaryFolder::EntryCount() const
{
    // Not recursive: a subfolder counts as one.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
}

}  // namespace suite::test
