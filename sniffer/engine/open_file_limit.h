#pragma once
// Every TCP connection holds one open file. The usual soft limit of 1,024 lets one peer with a
// thousand idle connections lock every other peer out; the hard limit is often far higher.

namespace vantel {

/// Raises this process's soft limit of open files to its hard limit. Returns the limit now in
/// force (0 when it cannot be read); a failure leaves the old limit and is not an error.
unsigned long RaiseOpenFileLimit();

}  // namespace vantel
