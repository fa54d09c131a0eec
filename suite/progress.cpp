#include "suite/progress.h"

OperationCancelled::OperationCancelled() : std::runtime_error("cancelled") {}
