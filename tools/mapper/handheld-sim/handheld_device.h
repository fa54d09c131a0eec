#pragma once
// The device's side of the exchange, played against a running Vistrel.

#include <iosfwd>
#include <stdexcept>

#include "tools/mapper/handheld-sim/sim_options.h"

namespace vistrel::handheld {

/// Something went other than a well-behaved Vistrel would make it go; the text says what.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs the whole exchange as the options say, printing what happens on `log`.
void RunHandheld(const SimOptions& options, std::ostream& log);

}  // namespace vistrel::handheld
