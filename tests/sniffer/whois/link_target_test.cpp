// Which links of a WhoIs answer the window hands to the system to open.

#include "sniffer/whois/link_target.h"

#include <gtest/gtest.h>

#include <utility>

namespace vantel {

TEST(LinkTarget, OpensOnlyWebAndMailLinks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://www.arin.net/", "http://www.arin.net/"},
        {"HTTPS://rdap.arin.net/registry/ip/1.2.3.4", "HTTPS://rdap.arin.net/registry/ip/1.2.3.4"},
        {"www.ripe.net.", "http://www.ripe.net"},
        {"(https://lacnic.net)", ""},  // the opening parenthesis is not part of a link
        {"https://lacnic.net),", "https://lacnic.net"},
        {"mailto:abuse@example.net", "mailto:abuse@example.net"},
        {"ftp://ftp.example.net/x", "ftp://ftp.example.net/x"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"smb://server/share", ""},
        {"https://", ""},
        {"https://a b", ""},
    };
    for (const auto& [link, target] : cases)
        EXPECT_EQ(LinkTarget(link), target) << link;
}

}  // namespace vantel
