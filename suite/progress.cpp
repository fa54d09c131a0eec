#include "progress.h"

OperationCancelled::OperationCancelled() : std::runtime_error("cancelled") {}
