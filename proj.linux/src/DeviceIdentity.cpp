// Device identity: the language is fixed, the identifier comes from the hardware address of an Ethernet
// adapter.
#include "DeviceIdentity.h"

#include <cstdio>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if_arp.h>
#include <sys/socket.h>

// Built on the first call; a function-local static is initialized only once, even when threads
// race to it, so the adapter scan in the constructor also runs once.
DeviceIdentity* DeviceIdentity::getInstance() {
    static DeviceIdentity identity;
    return &identity;
}

DeviceIdentity::DeviceIdentity() : _language("zh-CN") {
    _userGuid = guidFromAdapters(listAdapters());
}

// Only AF_PACKET entries are kept, the link-level one each interface reports. A getifaddrs failure
// gives an empty list, which guidFromAdapters turns into the fixed id.
std::vector<DeviceIdentity::Adapter> DeviceIdentity::listAdapters() {
    std::vector<Adapter> adapters;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return adapters;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const sockaddr_ll* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        Adapter adapter;
        adapter.ethernet = link->sll_hatype == ARPHRD_ETHER;
        // The copied length never exceeds the sll_addr array, whatever sll_halen claims.
        size_t length = link->sll_halen <= sizeof link->sll_addr ? link->sll_halen : sizeof link->sll_addr;
        adapter.address.assign(link->sll_addr, link->sll_addr + length);
        adapters.push_back(adapter);
    }
    freeifaddrs(list);
    return adapters;
}

std::string DeviceIdentity::guidFromAdapters(const std::vector<Adapter>& adapters) {
    for (const Adapter& adapter : adapters) {
        // Loopback and other non-Ethernet types are passed over, so the id comes from the first
        // real Ethernet address in list order.
        if (!adapter.ethernet || adapter.address.size() != 6) continue;
        const std::vector<unsigned char>& a = adapter.address;
        char text[32];
        std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
        return text;
    }
    return kFixedGuid;
}
