#pragma once
// The preset WhoIs services offered in the service box. They are outside parties' servers.

#include <string>
#include <vector>

namespace vantel {

struct WhoisService {
    std::string label;
    std::string host;
};

/// The 39 presets in list order.
const std::vector<WhoisService>& PresetWhoisServices();

/// A preset as the service box shows it: label, one blank, host in parentheses.
std::string WhoisServiceText(const WhoisService& service);

}  // namespace vantel
