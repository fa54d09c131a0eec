#include "suite/cancel_token.h"

#include <utility>

namespace suite {

void CancelToken::Cancel()
{
    cancelled_.store(true);
    // Under the lock so that the waker cannot be detached (and its target destroyed) meanwhile.
    std::lock_guard lock(mutex_);
    if (wake_) {
        wake_();
    }
}

CancelToken::ScopedWaker::ScopedWaker(CancelToken& token, std::function<void()> wake)
    : token_(token)
{
    std::lock_guard lock(token_.mutex_);
    token_.wake_ = std::move(wake);
}

CancelToken::ScopedWaker::~ScopedWaker()
{
    std::lock_guard lock(token_.mutex_);
    token_.wake_ = nullptr;
}

}  // namespace suite
