// Device identity: the identifier comes from the first Ethernet adapter with a 6-byte address.
#include "DeviceIdentity.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Adapter = DeviceIdentity::Adapter;

// Builds an adapter record from the two fields the identifier choice depends on.
Adapter adapter(bool ethernet, std::vector<unsigned char> address) {
    Adapter a;
    a.ethernet = ethernet;
    a.address = std::move(address);
    return a;
}

// Adapters are scanned in order. A non-Ethernet adapter, or an address that is not 6 bytes long,
// is skipped. The first match is written as uppercase hex pairs joined by hyphens (0x0a, 0xbc …
// gives "0A-BC-…"). With no match the fixed fallback string is used.
TEST(DeviceIdentityTest, FirstEthernetAdapterWithSixBytesNamesTheMachine) {
    const Adapter loopback = adapter(false, {0, 0, 0, 0, 0, 0});
    const Adapter wide = adapter(true, {1, 2, 3, 4, 5, 6, 7, 8});
    const Adapter first = adapter(true, {0x0a, 0xbc, 0x00, 0xff, 0x10, 0x9e});
    const Adapter second = adapter(true, {1, 1, 1, 1, 1, 1});
    struct Case {
        std::vector<Adapter> adapters;
        std::string guid;
    } cases[] = {
        {{}, "guid-fixed-1234567890"},
        {{loopback, wide}, "guid-fixed-1234567890"},
        {{loopback, wide, first, second}, "0A-BC-00-FF-10-9E"},
        {{second, first}, "01-01-01-01-01-01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.guid, DeviceIdentity::guidFromAdapters(c.adapters));
}

// The real identifier depends on the machine, so only its form is checked: the fallback or six hex
// pairs. Repeated calls must agree.
TEST(DeviceIdentityTest, SingletonSpeaksChineseAndHasAnIdentifier) {
    DeviceIdentity* identity = DeviceIdentity::getInstance();
    EXPECT_EQ("zh-CN", identity->language());
    EXPECT_TRUE(std::regex_match(identity->userGuid(),
                                 std::regex("guid-fixed-1234567890|([0-9A-F]{2}-){5}[0-9A-F]{2}")))
        << identity->userGuid();
    EXPECT_EQ(identity->userGuid(), DeviceIdentity::getInstance()->userGuid());
}

}  // namespace
