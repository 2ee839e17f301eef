// Manifest fields read with a type test each, and version comparison.
#include "extension/Manifest.h"

#include "base/Autoreleased.h"
#include "base/JsonParse.h"
#include "platform/ConfinedPath.h"

#include <cctype>
#include <memory>

namespace cocos2d {
namespace extension {

namespace {

// An optional string member; false when it is there but no string.
bool readString(const rapidjson::Value& object, const char* name, std::string& out) {
    // An absent member leaves `out` as it was and counts as success; only a member that is present
    // but not a string fails.
    auto member = object.FindMember(name);
    if (member == object.MemberEnd()) return true;
    if (!member->value.IsString()) return false;
    // Copying with the stored length keeps any embedded NUL characters of the JSON string.
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

// An asset must be an object. "md5" and "group" are optional strings and "compressed" is an
// optional bool. Absent members keep the Asset defaults, and any wrong type fails the whole asset.
bool readAsset(const rapidjson::Value& value, Manifest::Asset& asset) {
    if (!value.IsObject()) return false;
    if (!readString(value, "md5", asset.md5) || !readString(value, "group", asset.group)) return false;
    auto compressed = value.FindMember("compressed");
    if (compressed == value.MemberEnd()) return true;
    if (!compressed->value.IsBool()) return false;
    asset.compressed = compressed->value.GetBool();
    return true;
}

// Splits at every dot and keeps empty pieces, so the result always has at least one part: "1..2"
// gives {"1", "", "2"} and "1." gives {"1", ""}.
std::vector<std::string> parts(const std::string& version) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        out.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return out;
        start = dot + 1;
    }
}

// An empty part counts as text, not as a number. The cast keeps std::isdigit away from negative
// char values, for which it is undefined.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Digits compared as numbers of any length: without leading zeros, the longer one is larger.
int compareNumbers(const std::string& a, const std::string& b) {
    // find_first_not_of gives npos for all zeros, and the min clamps that to the size, so "000"
    // strips to nothing just as "0" does. Example: "007" against "12" becomes "7" against "12",
    // which is shorter, so the result is -1. Equal lengths compare digit by digit.
    const std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    const std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

}  // namespace

// Checks run in a fixed order: JSON, object, string fields, assets, search paths. The first
// failure sets `problem` and returns null.
Manifest* Manifest::parse(const std::string& text, std::string& problem) {
    rapidjson::Document doc;
    if (!parseJson(doc, text)) {
        problem = "not JSON: " + describeJsonError(doc);
        return nullptr;
    }
    if (!doc.IsObject()) {
        problem = "not a JSON object";
        return nullptr;
    }
    // Owned by the unique_ptr until the end, so every early return deletes the partly filled
    // manifest.
    std::unique_ptr<Manifest> manifest(new Manifest());
    if (!readString(doc, "packageUrl", manifest->_packageUrl) ||
        !readString(doc, "remoteManifestUrl", manifest->_manifestFileUrl) ||
        !readString(doc, "remoteVersionUrl", manifest->_versionFileUrl) ||
        !readString(doc, "version", manifest->_version) ||
        !readString(doc, "engineVersion", manifest->_engineVersion)) {
        problem = "a URL or version that is no string";
        return nullptr;
    }
    auto assets = doc.FindMember("assets");
    if (assets != doc.MemberEnd()) {
        if (!assets->value.IsObject()) {
            problem = "\"assets\" is no object";
            return nullptr;
        }
        for (auto it = assets->value.MemberBegin(); it != assets->value.MemberEnd(); ++it) {
            const std::string name(it->name.GetString(), it->name.GetStringLength());
            Asset asset;
            if (!confined::isSafeName(name) || !readAsset(it->value, asset)) {
                problem = "the asset \"" + name + "\" is unsafe or malformed";
                return nullptr;
            }
            // rapidjson keeps duplicate member names while iterating, so a name given twice ends
            // up with its last asset.
            manifest->_assets[name] = asset;
        }
    }
    auto searchPaths = doc.FindMember("searchPaths");
    if (searchPaths != doc.MemberEnd()) {
        if (!searchPaths->value.IsArray()) {
            problem = "\"searchPaths\" is no array";
            return nullptr;
        }
        for (const auto& path : searchPaths->value.GetArray()) {
            // A non-string element becomes an empty name and goes through the same name check as
            // the others.
            const std::string folder =
                path.IsString() ? std::string(path.GetString(), path.GetStringLength()) : "";
            if (!confined::isSafeName(folder)) {
                problem = "a search path that is no relative folder name";
                return nullptr;
            }
            manifest->_searchPaths.push_back(folder);
        }
    }
    manifest->_text = text;
    // release() hands ownership on, so the unique_ptr no longer deletes the manifest.
    return autoreleased(manifest.release());
}

// Parts are walked up to the longer count, and the first differing part decides. Equal versions
// give false, so a version is never newer than itself.
bool Manifest::isNewer(const std::string& candidate, const std::string& current) {
    const std::vector<std::string> a = parts(candidate), b = parts(current);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // A missing part is 0 against a number, nothing against text: "1.0" is "1", "1.0a" is later.
        std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (i >= a.size() && allDigits(y)) x = "0";
        if (i >= b.size() && allDigits(x)) y = "0";
        // Example: "1.2" against "1.10" compares 2 with 10 as numbers, so false. "1.b" against
        // "1.10" mixes kinds, so "b" is compared with "10" as text, and 'b' sorts after '1', so
        // true.
        const int order = allDigits(x) && allDigits(y) ? compareNumbers(x, y) : x.compare(y);
        if (order != 0) return order > 0;
    }
    return false;
}

}  // namespace extension
}  // namespace cocos2d
