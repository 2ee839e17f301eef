// FontAtlasCache: one atlas per font configuration, made on first use and shared afterwards (main thread).
#pragma once

#include "base/Types.h"

namespace cocos2d {

class FontAtlas;

class FontAtlasCache {
public:
    // The atlas of a TrueType configuration (file, size, glyph set, custom glyphs, distance field,
    // outline); the file is looked up through the search list, so two names of one file share an atlas.
    // Null, with a log line, for a null config or a font that cannot be loaded; failures are not
    // remembered, so a file that appears later is found. The cache keeps the atlas: the pointer stays
    // valid until releaseFontAtlas or purgeCachedData, and a caller keeping it longer retains it.
    static FontAtlas* getFontAtlasTTF(const TTFConfig* config);

    // Drops the cache's hold on an atlas; true when the cache held it.
    static bool releaseFontAtlas(FontAtlas* atlas);
    // Drops every cached atlas.
    static void purgeCachedData();
};

}  // namespace cocos2d
