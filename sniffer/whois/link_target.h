#pragma once
// Which links of a WhoIs answer may be handed to the system to open. The answer comes from an
// outside server, so only web and mail links are opened; a "file:" or any other scheme could
// start a local program or open a local document.

#include <string>
#include <string_view>

namespace vantel {

/// The address to open for a link as the answer shows it ("www." gets "http://"), or "" when
/// the link is not one to open.
std::string LinkTarget(std::string_view link);

}  // namespace vantel
