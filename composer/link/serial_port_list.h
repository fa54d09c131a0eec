#pragma once
// The serial ports where a controller may be found.

#include "suite/error.h"

#include <string>
#include <vector>

namespace tramelo {

/// The system's port list could not be obtained.
class PortListError : public suite::Error {
public:
    using suite::Error::Error;
};

/// Name of the environment variable with device paths (colon-separated) probed before the
/// ports the system reports: how a user points Tramelo at a virtual port or the simulator.
inline constexpr const char* SerialPortsVariable = "TRAMELO_SERIAL_PORTS";

/// Clears `names`, then appends the paths of TRAMELO_SERIAL_PORTS in their order, then every
/// serial port present (ttyS that really exist, ttyUSB, ttyACM ...) in the system's order,
/// each path once.
void ListSerialPorts(std::vector<std::string>& names);

}  // namespace tramelo
