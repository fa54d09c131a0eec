/*
 * Gathers the port paths to probe from two sources, the environment variable first and
 * libserialport's enumeration second. Both pass through one helper that drops empty names and
 * repeats, so a path found twice keeps its earlier place.
 */
#include "composer/link/serial_port_list.h"

#include <libserialport.h>
#include <algorithm>
#include <cstdlib>

namespace tramelo {

namespace {

void AppendOnce(std::vector<std::string>& names, const std::string& name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

}  // namespace

void ListSerialPorts(std::vector<std::string>& names)
{
    names.clear();
    if (const char* configured = std::getenv(SerialPortsVariable)) {
        const std::string text = configured;
        std::size_t start = 0;
        // With "a::b" the pieces are "a", "" and "b", and AppendOnce drops the empty one; start
        // then becomes 5, past the size of 4, which ends the loop.
        while (start <= text.size()) {
            std::size_t end = text.find(':', start);
            if (end == std::string::npos)
                end = text.size();
            AppendOnce(names, text.substr(start, end - start));
            start = end + 1;
        }
    }

    sp_port** ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK) {
        // The configured ports are still worth probing when the system's list is unavailable.
        if (names.empty())
            throw PortListError("can't list serial ports");
        return;
    }
    for (sp_port** port = ports; *port != nullptr; ++port) {
        if (const char* name = sp_get_port_name(*port))
            AppendOnce(names, name);
    }
    sp_free_port_list(ports);
}

}  // namespace tramelo
