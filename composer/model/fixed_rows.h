#pragma once
// The fixed rows of the remote parameter and serial speed lists, and their defaults
// (Windows-1252 cell texts, all plain ASCII).

#include <array>
#include <string_view>

namespace tramelo {

struct RemoteParameter {
    std::string_view name;          // the Parámetro cell, read-only
    std::string_view defaultValue;  // the Valor a new program starts with
};

/// The twelve remote parameters in row order. "-" means "not set". The PIN's default is a
/// placeholder digit; an installer sets the real PIN.
inline constexpr std::array<RemoteParameter, 12> RemoteParameterRows = {{
    {"HABILITADO", "N"},
    {"INSTALACION", "-"},
    {"SECTOR", "-"},
    {"SSID", "-"},
    {"WPA2", "-"},
    {"PORT", "9835"},
    {"DHCP", "N"},
    {"IP", "255.255.255.255"},
    {"MASK", "255.255.255.255"},
    {"GATEWAY", "255.255.255.255"},
    {"DNS", "255.255.255.255"},
    {"PIN", "0"},
}};

/// The controller's two serial ports, in row order.
inline constexpr std::array<std::string_view, 2> SerialPorts = {"1", "2"};

}  // namespace tramelo
