// The user-default wrappers.
#include "UserDefaultWrappers.h"

#include "base/UserDefault.h"

namespace {
// The engine's store is fetched on every call; no pointer is cached here.
cocos2d::UserDefault* store() {
    return cocos2d::UserDefault::getInstance();
}
}  // namespace

// The key is passed as a C string, so a key with an embedded zero byte is cut at that byte.
bool GetBoolForKey(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key.c_str(), defaultValue);
}

int GetIntegerForKey(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key.c_str(), defaultValue);
}

float GetFloatForKey(const std::string& key, float defaultValue) {
    return store()->getFloatForKey(key.c_str(), defaultValue);
}

double GetDoubleForKey(const std::string& key, double defaultValue) {
    return store()->getDoubleForKey(key.c_str(), defaultValue);
}

// The default string is passed through unchanged.
std::string GetStringForKey(const std::string& key, const std::string& defaultValue) {
    return store()->getStringForKey(key.c_str(), defaultValue);
}

void SetBoolForKey(const std::string& key, bool value) {
    store()->setBoolForKey(key.c_str(), value);
}

void SetIntegerForKey(const std::string& key, int value) {
    store()->setIntegerForKey(key.c_str(), value);
}

void SetFloatForKey(const std::string& key, float value) {
    store()->setFloatForKey(key.c_str(), value);
}

void SetDoubleForKey(const std::string& key, double value) {
    store()->setDoubleForKey(key.c_str(), value);
}

// Each setter forwards straight to the store; no flush is requested here.
void SetStringForKey(const std::string& key, const std::string& value) {
    store()->setStringForKey(key.c_str(), value);
}
