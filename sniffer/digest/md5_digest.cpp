/*
 * Computes MD5 with OpenSSL's EVP interface, either over bytes in memory or over a stdio file read
 * block by block. Both public functions take the same path: StartMd5 makes a context, AddBytes
 * feeds it, and FinishAsHex closes it and writes the text. An OpenSSL failure on the way becomes a
 * DigestError.
 */
#include "sniffer/digest/md5_digest.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace vantel {

namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

DigestContext StartMd5()
{
    DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        throw DigestError("MD5 is not available");
    return context;
}

void AddBytes(EVP_MD_CTX* context, const void* data, std::size_t size)
{
    if (EVP_DigestUpdate(context, data, size) != 1)
        throw DigestError("MD5 update failed");
}

std::string FinishAsHex(EVP_MD_CTX* context)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1)
        throw DigestError("MD5 final failed");
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    // High half first, so the byte 0xA7 becomes "A7"; MD5's 16 bytes give 32 digits.
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 0x0F]);
    }
    return hex;
}

}  // namespace

std::string Md5OfBytes(std::string_view bytes)
{
    DigestContext context = StartMd5();
    AddBytes(context.get(), bytes.data(), bytes.size());
    return FinishAsHex(context.get());
}

std::string Md5OfFile(std::FILE* file, const std::function<void()>& afterBlock)
{
    const long saved_position = std::ftell(file);
    if (saved_position < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        throw DigestError("cannot read file");

    DigestContext context = StartMd5();
    std::array<char, 4096> block{};
    std::size_t count = 0;
    while ((count = std::fread(block.data(), 1, block.size(), file)) > 0) {
        AddBytes(context.get(), block.data(), count);
        if (afterBlock) {
            try {
                afterBlock();
            } catch (...) {
                // The caller gets the file back at its old position before the callback's
                // exception goes on.
                std::clearerr(file);
                std::fseek(file, saved_position, SEEK_SET);
                throw;
            }
        }
    }
    // fread returns 0 both at the end of the file and on an error. The error flag tells them
    // apart, and must be read before clearerr wipes it.
    const bool failed = std::ferror(file) != 0;
    std::clearerr(file);
    std::fseek(file, saved_position, SEEK_SET);
    if (failed)
        throw DigestError("cannot read file");
    return FinishAsHex(context.get());
}

}  // namespace vantel
