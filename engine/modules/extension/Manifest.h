// The JSON manifest of a manifest-driven update: where the files come from, the version, and each asset.
#pragma once

#include "base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
namespace extension {

class Manifest : public Ref {
public:
    struct Asset {
        std::string md5;          // "" when the manifest gives none
        bool compressed = false;  // a zip unpacked into the storage folder
        std::string group;
    };

    // The manifest in `text`, autoreleased; null with `problem` set when it is not one. Every field is
    // optional, so a version file (the version and the URLs alone) reads as a manifest without assets. Asset
    // names and search paths must stay inside the storage folder: relative, without "..".
    static Manifest* parse(const std::string& text, std::string& problem);

    // True when `candidate` is a later version than `current`: dot-separated parts compared in turn, as
    // numbers when both are digits and as text otherwise; a missing part is 0 against a number.
    static bool isNewer(const std::string& candidate, const std::string& current);

    const std::string& getPackageUrl() const { return _packageUrl; }
    const std::string& getManifestFileUrl() const { return _manifestFileUrl; }
    const std::string& getVersionFileUrl() const { return _versionFileUrl; }
    const std::string& getVersion() const { return _version; }
    const std::string& getEngineVersion() const { return _engineVersion; }
    const std::map<std::string, Asset>& getAssets() const { return _assets; }
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // The text it was read from, byte for byte.
    const std::string& getText() const { return _text; }

private:
    Manifest() = default;

    std::string _packageUrl;
    std::string _manifestFileUrl;
    std::string _versionFileUrl;
    std::string _version;
    std::string _engineVersion;
    std::map<std::string, Asset> _assets;
    std::vector<std::string> _searchPaths;
    std::string _text;
};

}  // namespace extension
}  // namespace cocos2d
