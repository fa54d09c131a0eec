#pragma once
// MD5 digests (RFC 1321) written as 32 upper-case hexadecimal digits, digest byte order.

#include "suite/error.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace vantel {

/// A digest could not be computed: the file could not be read, or the MD5 implementation
/// failed.
class DigestError : public suite::Error {
public:
    using suite::Error::Error;
};

/// Digest of a byte string.
std::string Md5OfBytes(std::string_view bytes);

/// Digest of a file's content, read from its start in blocks of 4096 bytes; the file's
/// position is restored afterwards. Throws DigestError when the file cannot be read.
/// `afterBlock`, when given, is called after each block and may throw to stop a long reading
/// (the exception passes through).
std::string Md5OfFile(std::FILE* file, const std::function<void()>& afterBlock = {});

}  // namespace vantel
