// Enciphered user-default strings: the key material of the desktop device record, the store's get and set.
#include "EncryptedUserDefault.h"

#include "MobileManager.h"
#include "Settings/Settings.h"
#include "UserDefaultCipher.h"

#include "base/UserDefault.h"

#include <cstring>

namespace {

UserDefaultKeyMaterial keyMaterial(const std::string& extra) {
    MobileInfo info;
    FillDesktopMobileInfo(info);
    // The 16 bytes from szIMEI on, whatever field they run into: stored values depend on exactly these.
    static_assert(offsetof(MobileInfo, szIMEI) + 16 <= sizeof(MobileInfo),
                  "the key bytes lie within the record");
    std::array<uint8_t, 16> recordAtImei{};
    std::memcpy(recordAtImei.data(), reinterpret_cast<const char*>(&info) + offsetof(MobileInfo, szIMEI),
                recordAtImei.size());
    return BuildUserDefaultKey(recordAtImei, halvora::Settings::get().userDefaultMask, extra);
}

}  // namespace

void SetEncryptedString(const std::string& key, const std::string& value, const std::string& extra) {
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    if (value.empty() || value[0] == '\0') {
        store->setStringForKey(key.c_str(), std::string());
        return;
    }
    store->setStringForKey(key.c_str(), EncipherUserDefaultString(value, keyMaterial(extra)));
}

std::string GetEncryptedString(const std::string& key, const std::string& extra) {
    std::string stored = cocos2d::UserDefault::getInstance()->getStringForKey(key.c_str());
    return DecipherUserDefaultString(stored, keyMaterial(extra));
}

int GetDesignWidth() {
    return kDesignWidth;
}

int GetDesignHeight() {
    return kDesignHeight;
}
