/*
 * Tries to open a set of names in one folder through suite::OpenFileInFolder and checks which are
 * opened and with which error the others are refused. The folder holds a regular file, links, a
 * subfolder and a FIFO, with another file just outside it. A single loop covers both outcomes: an
 * opened file must give the expected bytes, and a refusal must carry the exact error code of its
 * case.
 */
#include "suite/file_in_folder.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <sys/stat.h>

namespace {

using suite::test::TemporaryFolder;
namespace fs = std::filesystem;

struct OpenCase {
    const char* name;
    std::error_code failure;  // empty: opened
};

TEST(FileInFolder, OpensOnlyRegularFilesReallyInTheFolder)
{
    TemporaryFolder root;
    fs::create_directory(root / "proyecto");
    root.Write("proyecto/foto.png", "pixels");
    root.Write("secreto.txt", "la clave");
    fs::create_symlink(root / "secreto.txt", root / "proyecto" / "fuera.png");
    // The target is relative to the link's own folder, so it names the foto.png beside it.
    fs::create_symlink("foto.png", root / "proyecto" / "dentro.png");
    fs::create_directory(root / "proyecto" / "carpeta.png");
    ASSERT_EQ(::mkfifo((root / "proyecto" / "fifo.png").c_str(), 0600), 0);

    // Two error_code values are equal only when number and category both match, so the generic
    // category is part of what is checked.
    const auto errno_code = [](int value) {
        return std::error_code(value, std::generic_category());
    };
    // Names that hold a separator, ".." and the empty name are refused as invalid. The backslash
    // counts as a separator too, although Linux allows it in a file name.
    const OpenCase cases[] = {
        {"foto.png", {}},
        {"fuera.png", errno_code(ELOOP)},
        {"dentro.png", errno_code(ELOOP)},  // a link is never followed, even one that stays inside
        {"carpeta.png", suite::FileProblem::NotRegularFile},
        {"fifo.png", suite::FileProblem::NotRegularFile},  // refused at once, never waited on
        {"falta.png", errno_code(ENOENT)},
        {"../secreto.txt", errno_code(EINVAL)},
        {"..\\secreto.txt", errno_code(EINVAL)},
        {"..", errno_code(EINVAL)},
        {"", errno_code(EINVAL)},
    };
    for (const OpenCase& c : cases) {
        try {
            suite::OpenFile file = suite::OpenFileInFolder(root / "proyecto", c.name);
            EXPECT_FALSE(c.failure) << c.name << " was opened";
            std::string bytes(16, '\0');
            // The buffer of 16 is larger than the 6 bytes of "pixels"; ReadFully returns how many
            // it got, and the string is cut to that.
            bytes.resize(file.ReadFully(bytes.data(), bytes.size()));
            EXPECT_EQ(bytes, "pixels") << c.name;
        } catch (const std::system_error& error) {
            // For foto.png the expected code is empty, so an exception there fails this
            // comparison.
            EXPECT_EQ(error.code(), c.failure) << c.name << ": " << error.what();
        }
    }
}

}  // namespace
