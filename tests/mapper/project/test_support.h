/*
 * Short names for the shared folder and byte helpers; VISTREL_FIXTURES must be defined wherever
 * Fixtures is compiled.
 */
#pragma once

#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>

namespace vistrel::test {

using TempFolder = suite::test::TemporaryFolder;
using suite::test::ReadFileBytes;
using suite::test::WriteFileBytes;

inline std::filesystem::path Fixtures()
{
    return VISTREL_FIXTURES;
}

}  // namespace vistrel::test
