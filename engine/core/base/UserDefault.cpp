// Small persistent key/value settings stored as JSON.
#include "base/UserDefault.h"

#include "base/JsonParse.h"
#include "base/ReadWholeFile.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {
// Created on the first getInstance; destroyInstance deletes it and resets this to null, so the
// next getInstance builds a fresh object.
UserDefault* s_sharedUserDefault = nullptr;
const char* const kFileName = "UserDefault.json";
// Lets the writer emit NaN and infinities, which rapidjson's Writer otherwise rejects.
constexpr unsigned kWriteFlags = rapidjson::kWriteNanAndInfFlag;

// 0, or the errno of the failure (ENOENT when there is no file).
int readFile(const std::string& path, std::string& out) {
    if (readWholeFile(path, out, kAnyFileSize, FileKinds::Any)) return 0;
    // When readWholeFile fails without setting errno, EIO is reported instead, so a failure never
    // reads as 0, success.
    return errno ? errno : EIO;
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"... when that name is taken; "" when none is free.
std::string freeAsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "unknown-time";
    // If localtime_r fails, the name carries "unknown-time" instead of a date and time.
    if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    struct stat st;
    // Tries base, then base-2 up to base-999; a name counts as free only when lstat reports
    // ENOENT, so any other lstat error passes that name over rather than risk replacing a file.
    for (int n = 1; n < 1000; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        // lstat rather than stat, so even a dangling symbolic link counts as taken.
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
    return "";
}

// Temporary file beside the target, flushed to disk, then renamed over it.
bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    // Per process, so two programs saving at once never write into each other's temporary file.
    std::string temp = path + ".tmp." + std::to_string(::getpid());
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Each call sits left of "&& ok", so it still runs after an earlier step has failed; the file
    // is always closed, and ok ends false if any step failed.
    ok = std::fflush(file) == 0 && ok;
    // fsync comes before the rename, so the target name never points at contents that are still
    // only in memory.
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    // On failure the temporary file is removed and the target is left as it was.
    if (!ok) std::remove(temp.c_str());
    return ok;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!s_sharedUserDefault) s_sharedUserDefault = new UserDefault();
    return s_sharedUserDefault;
}

void UserDefault::destroyInstance() {
    delete s_sharedUserDefault;
    s_sharedUserDefault = nullptr;
}

// Evaluated on every ensureLoaded, so a change of writable path makes the next access switch
// files.
std::string UserDefault::getXMLFilePath() {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::ensureLoaded() {
    std::string path = getXMLFilePath();
    // The cache is keyed by path alone: with the same path the file is not read again, so later
    // changes made to it by others go unseen.
    if (path == _loadedPath) return;
    // Recorded before reading, so a missing or damaged file is not reread on every access.
    _loadedPath = path;
    // Clearing here keeps values from a previous path out of the new file.
    _values.clear();
    _damage.clear();

    std::string text;
    if (int error = readFile(path, text)) {
        // A missing file leaves no damage, so the first write simply creates it; any other read
        // error marks the file damaged, so it is moved aside rather than overwritten.
        if (error != ENOENT) _damage = std::string("cannot be read: ") + std::strerror(error);
        return;
    }
    if (text.empty()) return;
    rapidjson::Document doc;
    if (!parseJson(doc, text, JsonGrammar::ExactNumbers)) {
        _damage = "not valid JSON at " + describeJsonError(doc);
        return;
    }
    if (!doc.IsObject()) {
        _damage = "not a JSON object";
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        if (!it->name.IsString()) continue;
        Entry entry;
        const rapidjson::Value& v = it->value;
        if (v.IsString()) {
            entry.type = Entry::Type::String;
            entry.text.assign(v.GetString(), v.GetStringLength());
        } else if (v.IsBool()) {
            entry.type = Entry::Type::Bool;
            entry.flag = v.GetBool();
        } else if (v.IsInt64()) {
            entry.type = Entry::Type::Integer;
            entry.integer = v.GetInt64();
        } else if (v.IsNumber()) {
            entry.type = Entry::Type::Double;
            entry.number = v.GetDouble();
        } else {
            continue;
        }
        _values[std::string(it->name.GetString(), it->name.GetStringLength())] = std::move(entry);
    }
}

const UserDefault::Entry* UserDefault::find(const char* key) {
    // A null key is never found, so every getter returns its default for it.
    if (!key) return nullptr;
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void UserDefault::put(const char* key, Entry entry) {
    if (!key) return;
    ensureLoaded();
    _values[key] = std::move(entry);
    // The result of flush is ignored: the setters report nothing, and the value stays in memory
    // even when the write failed.
    flush();
}

bool UserDefault::setDamagedFileAside() {
    const std::string aside = freeAsideName(_loadedPath);
    int error = aside.empty() ? EEXIST : 0;
    if (!error && std::rename(_loadedPath.c_str(), aside.c_str()) != 0) error = errno;
    if (error == ENOENT) {  // gone since it was read: nothing left to keep
        _damage.clear();
        return true;
    }
    if (error) {
        log("UserDefault: %s is damaged (%s) and cannot be moved aside (%s), so it is not overwritten",
            _loadedPath.c_str(), _damage.c_str(), std::strerror(error));
        return false;
    }
    log("UserDefault: %s is damaged (%s); it is kept as %s and a new file is written", _loadedPath.c_str(),
        _damage.c_str(), aside.c_str());
    _damage.clear();
    return true;
}

bool UserDefault::flush() {
    ensureLoaded();
    // The damaged file must be moved aside before anything is written; while that keeps failing,
    // every flush returns false, but values set meanwhile remain in memory.
    if (!_damage.empty() && !setDamagedFileAside()) return false;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      kWriteFlags>
        writer(buffer);
    writer.StartObject();
    for (const auto& kv : _values) {
        // Keys and strings are passed with their lengths, so embedded NUL bytes survive the write.
        writer.Key(kv.first.data(), static_cast<rapidjson::SizeType>(kv.first.size()), true);
        const Entry& e = kv.second;
        switch (e.type) {
            case Entry::Type::String:
                writer.String(e.text.data(), static_cast<rapidjson::SizeType>(e.text.size()), true);
                break;
            case Entry::Type::Bool:
                writer.Bool(e.flag);
                break;
            case Entry::Type::Integer:
                // Written as Int64, so ensureLoaded sees IsInt64 on the next load and restores the
                // Integer type.
                writer.Int64(e.integer);
                break;
            case Entry::Type::Double:
                writer.Double(e.number);
                break;
        }
    }
    writer.EndObject();
    if (writeFileAtomically(_loadedPath, std::string(buffer.GetString(), buffer.GetSize()))) return true;
    log("UserDefault: cannot write %s", _loadedPath.c_str());
    return false;
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    ensureLoaded();
    // Only an actual removal rewrites the file; deleting an absent key leaves it untouched.
    if (_values.erase(key) > 0) flush();
}

bool UserDefault::getBoolForKey(const char* key) {
    return getBoolForKey(key, false);
}
bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    switch (e->type) {
        case Entry::Type::Bool:
            return e->flag;
        case Entry::Type::Integer:
            return e->integer != 0;
        case Entry::Type::Double:
            return e->number != 0.0;
        case Entry::Type::String:
            // Only the exact text "true" counts, so "1" or "TRUE" read as false.
            return e->text == "true";
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key) {
    return getIntegerForKey(key, 0);
}
int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    switch (e->type) {
        case Entry::Type::Bool:
            return e->flag ? 1 : 0;
        case Entry::Type::Integer:
            return static_cast<int>(e->integer);
        case Entry::Type::Double:
            // NaN, infinities and magnitudes of 2^31 or more give 0, not the default; other values
            // truncate toward zero, so -2.7 gives -2.
            return std::isfinite(e->number) && std::fabs(e->number) < 2147483648.0
                       ? static_cast<int>(e->number)
                       : 0;
        case Entry::Type::String:
            // Parses base 10 after optional leading spaces and stops at the first non-digit:
            // "12abc" gives 12, and "abc" gives 0.
            return static_cast<int>(std::strtol(e->text.c_str(), nullptr, 10));
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const char* key) {
    return getFloatForKey(key, 0.0f);
}
float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const char* key) {
    return getDoubleForKey(key, 0.0);
}
double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    switch (e->type) {
        case Entry::Type::Bool:
            return e->flag ? 1.0 : 0.0;
        case Entry::Type::Integer:
            return static_cast<double>(e->integer);
        case Entry::Type::Double:
            return e->number;
        case Entry::Type::String:
            return std::strtod(e->text.c_str(), nullptr);
    }
    return defaultValue;
}

std::string UserDefault::getStringForKey(const char* key) {
    return getStringForKey(key, "");
}
std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    switch (e->type) {
        case Entry::Type::String:
            return e->text;
        case Entry::Type::Bool:
            return e->flag ? "true" : "false";
        case Entry::Type::Integer:
            return std::to_string(e->integer);
        case Entry::Type::Double: {
            char text[64];
            // %.17g prints enough digits to read the same double back, so 0.1 becomes
            // "0.10000000000000001".
            std::snprintf(text, sizeof text, "%.17g", e->number);
            return text;
        }
    }
    return defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    Entry e;
    e.type = Entry::Type::Bool;
    e.flag = value;
    put(key, std::move(e));
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    Entry e;
    e.type = Entry::Type::Integer;
    e.integer = value;
    put(key, std::move(e));
}

void UserDefault::setFloatForKey(const char* key, float value) {
    // Stored as a Double, so the file keeps the float's exact value: 0.1f reads back through
    // getStringForKey as "0.10000000149011612".
    setDoubleForKey(key, value);
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    Entry e;
    e.type = Entry::Type::Double;
    e.number = value;
    put(key, std::move(e));
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    Entry e;
    e.type = Entry::Type::String;
    e.text = value;
    put(key, std::move(e));
}

}  // namespace cocos2d
