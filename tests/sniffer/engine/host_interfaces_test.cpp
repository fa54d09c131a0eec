#include "sniffer/engine/host_interfaces.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantel {

TEST(HostInterfaces, ListsEachIPv4AddressOnceWithLoopbackLast)
{
    const std::vector<std::string> addresses = LocalIPv4Addresses();
    const auto loopback = std::find(addresses.begin(), addresses.end(), "127.0.0.1");
    ASSERT_NE(loopback, addresses.end()) << "every Linux host has a loopback interface";
    for (auto address = loopback; address != addresses.end(); ++address)
        EXPECT_EQ(address->rfind("127.", 0), 0u) << *address << " after the loopback address";
    for (const std::string& address : addresses)
        EXPECT_EQ(std::count(addresses.begin(), addresses.end(), address), 1) << address;
}

}  // namespace vantel
