// Small persistent key/value settings, kept as "UserDefault.json" in the writable folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace cocos2d {

// Main thread only. Every set rewrites the file atomically (temporary file, then rename), so a crash leaves
// either the old or the new file. A missing file reads as empty. A damaged one (unreadable, not JSON, not an
// object) also reads as empty, and before the first write replaces it, it is renamed to
// "UserDefault.json.damaged-<date>-<time>" with one log line naming both files. Keys and string values may
// hold any bytes.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the cached values; the next getInstance reads the file again.
    static void destroyInstance();

    bool getBoolForKey(const char* key);
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key);
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key);
    float getFloatForKey(const char* key, float defaultValue);
    double getDoubleForKey(const char* key);
    double getDoubleForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    void deleteValueForKey(const char* key);
    // Writes the file now; false when it could not be written.
    bool flush();

    // Full path of the file in the current writable folder.
    static std::string getXMLFilePath();

private:
    UserDefault() = default;

    struct Entry {
        enum class Type { String, Bool, Integer, Double } type = Type::String;
        std::string text;
        bool flag = false;
        int64_t integer = 0;
        double number = 0.0;
    };

    // Loads the file of the current writable folder if it is not the one cached.
    void ensureLoaded();
    // Renames the damaged file out of the way; false (logged) when it cannot, so it is never overwritten.
    bool setDamagedFileAside();
    const Entry* find(const char* key);
    void put(const char* key, Entry entry);

    std::map<std::string, Entry> _values;
    std::string _loadedPath;
    // Why the loaded file is damaged; empty when it is sound or missing.
    std::string _damage;
};

}  // namespace cocos2d
