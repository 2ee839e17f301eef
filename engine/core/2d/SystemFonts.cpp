// System fonts: fontconfig's sorted match for a family name, cached by name.
#include "2d/SystemFonts.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace cocos2d {
namespace SystemFonts {

namespace {

bool isFontFileName(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ending = name.substr(dot);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ending == ".ttf" || ending == ".otf" || ending == ".ttc";
}

void addUnique(std::vector<std::string>* files, const std::string& file) {
    if (files->size() < kMaxFiles && std::find(files->begin(), files->end(), file) == files->end())
        files->push_back(file);
}

// fontconfig's configuration of this process, loaded on first use and freed at exit (the library's shared
// default one would stay behind).
FcConfig* config() {
    struct Holder {
        FcConfig* config = FcInitLoadConfigAndFonts();
        ~Holder() {
            if (config) FcConfigDestroy(config);
        }
    };
    static Holder holder;
    return holder.config;
}

std::vector<std::string> lookUp(const std::string& name) {
    std::vector<std::string> files;
    if (isFontFileName(name)) {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
        if (!full.empty()) addUnique(&files, full);
    }
    FcConfig* fc = config();
    if (!fc) {
        log("SystemFonts: fontconfig cannot start");
        return files;
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return files;
    // The name as a family, not parsed as a fontconfig pattern: a script's font name is not a query.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fc, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Trimmed: a font follows only when it covers characters the ones before it do not.
    FcFontSet* set = FcFontSort(fc, pattern, FcTrue, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && files.size() < kMaxFiles; ++i) {
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
            if (FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
                continue;
            addUnique(&files, reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    if (files.empty()) log("SystemFonts: no font file for \"%s\"; its text is not drawn", name.c_str());
    return files;
}

}  // namespace

const std::vector<std::string>& filesFor(const std::string& name) {
    static std::unordered_map<std::string, std::vector<std::string>> cache;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    return cache.emplace(name, lookUp(name)).first->second;
}

}  // namespace SystemFonts
}  // namespace cocos2d
