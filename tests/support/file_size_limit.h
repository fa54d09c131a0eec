#pragma once
// Lowers the process's file size limit while alive, so that the next write past it fails
// half-way as on a full disk; even root cannot write past it, unlike a permission.

#include <sys/resource.h>

namespace suite::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace suite::test
