#include "suite/progress.h"

namespace suite {

OperationCancelled::OperationCancelled() : std::runtime_error("cancelled") {}

}  // namespace suite
