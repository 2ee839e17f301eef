// FontAtlasCache: atlases keyed by the full font path and every field of the configuration.
#include "2d/FontAtlasCache.h"

#include "2d/FontAtlas.h"
#include "2d/FontFreeType.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <map>
#include <string>
#include <tuple>

namespace cocos2d {

namespace {

using AtlasKey = std::tuple<std::string, float, int, std::string, bool, int>;

// Never destroyed: atlases still cached at exit stay reachable instead of dangling from a freed map.
std::map<AtlasKey, FontAtlas*>& atlases() {
    static auto* map = new std::map<AtlasKey, FontAtlas*>();
    return *map;
}

}  // namespace

FontAtlas* FontAtlasCache::getFontAtlasTTF(const TTFConfig* config) {
    if (!config) return nullptr;
    // An empty file path skips the search-list lookup and falls through to the logged failure just
    // below.
    const std::string fullPath = config->fontFilePath.empty()
                                     ? std::string()
                                     : FileUtils::getInstance()->fullPathForFilename(config->fontFilePath);
    if (fullPath.empty()) {
        log("FontAtlasCache: no font file \"%s\"", config->fontFilePath.c_str());
        return nullptr;
    }
    // The key also holds fields FreeType ignores, and the size is compared as a float:
    // configurations at 24.0 and 24.4, or at one size with outline 0 and 2, get separate atlases
    // with separate faces, though all render at 24 pixels.
    const AtlasKey key(fullPath, config->fontSize, static_cast<int>(config->glyphs), config->customGlyphs,
                       config->distanceFieldEnabled, config->outlineSize);
    auto& map = atlases();
    auto found = map.find(key);
    if (found != map.end()) return found->second;

    // createOwned hands back the font's only reference, with nothing in the autorelease pool.
    FontFreeType* font = FontFreeType::createOwned(fullPath, config->fontSize);
    if (!font) return nullptr;
    FontAtlas* atlas = new FontAtlas(*font);
    // The atlas constructor has retained the font, so dropping this reference ties the font's
    // lifetime to the atlas.
    font->release();  // the atlas holds it now
    // The reference from new belongs to the map until releaseFontAtlas or purgeCachedData drops
    // it.
    map.emplace(key, atlas);
    return atlas;
}

bool FontAtlasCache::releaseFontAtlas(FontAtlas* atlas) {
    if (!atlas) return false;
    auto& map = atlases();
    // The map is keyed by configuration, not by atlas, so finding an atlas is a linear scan.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second == atlas) {
            map.erase(it);
            atlas->release();
            return true;
        }
    }
    return false;
}

void FontAtlasCache::purgeCachedData() {
    auto& map = atlases();
    std::map<AtlasKey, FontAtlas*> dropped;
    // The cache is empty before the first release runs, so the loop walks a map nothing else
    // reaches.
    dropped.swap(map);
    for (auto& entry : dropped)
        entry.second->release();
}

}  // namespace cocos2d
