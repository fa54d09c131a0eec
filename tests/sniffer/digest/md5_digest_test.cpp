/*
 * Checks Md5OfBytes against published digests, then uses it as the yardstick for Md5OfFile, so a
 * failure in the byte tests also puts the file test's result in doubt. Digests are compared as
 * text: 32 hexadecimal characters, letters in upper case.
 */
#include "sniffer/digest/md5_digest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vantel {

namespace {

struct Md5Case {
    std::string input;
    std::string digest;
};

// The test suite of RFC 1321, appendix A.5.
const Md5Case rfc1321_cases[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

TEST(Md5Digest, BytesMatchTheReferenceDigests)
{
    for (const Md5Case& c : rfc1321_cases)
        EXPECT_EQ(Md5OfBytes(c.input), c.digest) << c.input;
}

TEST(Md5Digest, BytesWithNulAndHighBytesAreDigestedWhole)
{
    // The explicit length keeps all four bytes; built as a C string, this would end at the leading
    // NUL and be empty.
    const std::string bytes("\x00\xff\x00\x80", 4);
    // Both inputs start with the same NUL, so a digest that stopped after it would come out equal.
    EXPECT_NE(Md5OfBytes(bytes), Md5OfBytes(std::string("\x00", 1)));
    EXPECT_EQ(Md5OfBytes(bytes).size(), 32u);
}

TEST(Md5Digest, FileDigestCoversBlocksAndRestoresPosition)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(file);
    std::string content;
    // 10000 bytes make two full blocks of 4096 and a rest of 1808, so a short last block is
    // covered too.
    for (int i = 0; i < 10000; ++i)
        content.push_back(static_cast<char>(i * 7));  // crosses 4096-byte blocks
    std::fwrite(content.data(), 1, content.size(), file.get());
    // Position 123 is neither start nor end: digesting from the current position, or leaving the
    // stream at either end, would show. The seek is also what C requires between writing a stream
    // and reading it.
    std::fseek(file.get(), 123, SEEK_SET);

    EXPECT_EQ(Md5OfFile(file.get()), Md5OfBytes(content));
    EXPECT_EQ(std::ftell(file.get()), 123);
}

}  // namespace

}  // namespace vantel
