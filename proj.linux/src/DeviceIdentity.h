// The user's language and a stable per-machine identifier taken from the first Ethernet adapter.
#pragma once

#include <string>
#include <vector>

class DeviceIdentity {
public:
    static DeviceIdentity* getInstance();

    std::string language() const { return _language; }
    std::string userGuid() const { return _userGuid; }

    // One network adapter as the identifier sees it.
    struct Adapter {
        bool ethernet = false;
        std::vector<unsigned char> address;
    };
    // The adapters of this machine in the system's order.
    static std::vector<Adapter> listAdapters();
    // "%02X-%02X-%02X-%02X-%02X-%02X" of the first Ethernet adapter with a 6-byte address, else the fixed id.
    static std::string guidFromAdapters(const std::vector<Adapter>& adapters);

    static constexpr const char* kFixedGuid = "guid-fixed-1234567890";

private:
    DeviceIdentity();
    std::string _language;
    std::string _userGuid;
};
