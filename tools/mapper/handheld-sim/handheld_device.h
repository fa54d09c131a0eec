#pragma once
// The device's side of the exchange, played against a running Vistrel.

#include "suite/error.h"
#include "tools/mapper/handheld-sim/sim_options.h"

#include <iosfwd>

namespace vistrel::handheld {

/// Something went other than a well-behaved Vistrel would make it go; the text says what.
class DeviceError : public suite::Error {
public:
    using suite::Error::Error;
};

/// Runs the whole exchange as the options say, printing what happens on `log`.
void RunHandheld(const SimOptions& options, std::ostream& log);

}  // namespace vistrel::handheld
