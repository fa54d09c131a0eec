#include "sniffer/engine/host_interfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vantel {

TEST(HostInterfaces, ListsEachAddressOnceWithLoopbackLast)
{
    const std::vector<std::string> addresses = LocalAddresses();
    const auto loopback = std::find(addresses.begin(), addresses.end(), "127.0.0.1");
    ASSERT_NE(loopback, addresses.end()) << "every Linux host has a loopback interface";
    for (auto address = loopback; address != addresses.end(); ++address)
        EXPECT_TRUE(address->rfind("127.", 0) == 0 || *address == "::1")
            << *address << " after the loopback address";
    // The host's IPv6 loopback is offered when IPv6 is on.
    if (std::filesystem::exists("/proc/net/if_inet6")) {
        EXPECT_NE(std::find(loopback, addresses.end(), "::1"), addresses.end());
    }
    // A link-local IPv6 address names its interface, or it could not be bound.
    for (const std::string& address : addresses) {
        if (address.rfind("fe80:", 0) == 0) {
            EXPECT_NE(address.find('%'), std::string::npos) << address;
        }
    }
    for (const std::string& address : addresses)
        EXPECT_EQ(std::count(addresses.begin(), addresses.end(), address), 1) << address;
}

}  // namespace vantel
