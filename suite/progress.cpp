/*
 * Gives the cancellation exception its fixed text, which needs no allocation.
 */
#include "suite/progress.h"

namespace suite {

const char* OperationCancelled::what() const noexcept
{
    return "cancelled";
}

}  // namespace suite
