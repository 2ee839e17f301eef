// FreeType fonts and the atlas cache: glyphs present and absent, files that are no fonts, sharing of atlases.
#include "2d/FontAtlas.h"
#include "2d/FontAtlasCache.h"
#include "2d/FontFreeType.h"
#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"

#include "ScratchFolder.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace cocos2d;

namespace {

// Installed with fonts-dejavu-core (tools/setup-deps.sh).
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Every test needs the DejaVu file. The atlas cache is purged before and after each test, so each
// one starts with an empty cache.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kDejaVu)) << "fonts-dejavu-core is not installed";
        ASSERT_FALSE(scratch.path().empty());
        FontAtlasCache::purgeCachedData();
    }
    void TearDown() override { FontAtlasCache::purgeCachedData(); }

    // Writes the bytes in binary mode into the scratch folder's parent and returns the path. Write
    // errors are not checked.
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // The result is null for a null atlas, and also for an atlas whose font is not a FreeType
    // font.
    static FontFreeType* fontOf(FontAtlas* atlas) {
        return atlas ? dynamic_cast<FontFreeType*>(atlas->getFont()) : nullptr;
    }

    ScratchFolder scratch{"fonts"};
    // Members are initialized in declaration order, so scratch is already built when folder reads
    // its path.
    std::filesystem::path folder = std::filesystem::path(scratch.path()).parent_path();
};

// At 20 px, a glyph's height must fit within 20 rows. A negative rect.origin.y puts the letter
// above the baseline. Coverage is 8-bit, so a maximum above 128 shows real ink rather than faint
// noise.
TEST_F(FontTest, GlyphBitmapsExistOnlyForCharactersTheFaceHas) {
    const TTFConfig config(kDejaVu, 20.0f);
    FontFreeType* font = fontOf(FontAtlasCache::getFontAtlasTTF(&config));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->getFontMaxHeight(), 0);

    long width = -1, height = -1;
    Rect rect;
    int advance = -1;
    const unsigned char* a = font->getGlyphBitmap('A', width, height, rect, advance);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_LE(height, 20);
    EXPECT_GT(advance, 0);
    EXPECT_EQ(rect.size.width, width);
    EXPECT_LT(rect.origin.y, 0.0f);  // the letter stands above the baseline
    unsigned maxCoverage = 0;
    for (long i = 0; i < width * height; ++i)
        maxCoverage = std::max<unsigned>(maxCoverage, a[i]);
    EXPECT_GT(maxCoverage, 128u);

    // Present in DejaVu Sans: Latin, Cyrillic, a supplementary-plane emoji. Absent: CJK, an unassigned
    // emoji slot, surrogate values, anything past U+10FFFF.
    struct Row {
        uint64_t code;
        bool present;
    };
    // 0xD83D and 0xDE00 are surrogate halves, not characters. 0x100000041 has 0x41, 'A', in its
    // low 32 bits, and it must still count as absent.
    const Row rows[] = {{'z', true},     {0x416, true},     {0x1F600, true},
                        {0x4E2D, false}, {0x1F624, false},  {0xD83D, false},
                        {0xDE00, false}, {0x110000, false}, {0x100000041ULL, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        width = height = advance = -1;
        const bool got = font->getGlyphBitmap(row.code, width, height, rect, advance) != nullptr;
        EXPECT_EQ(got, row.present);
        EXPECT_EQ(font->hasGlyph(row.code), row.present);
        // The outputs were set to -1 before the call, so reading 0 shows that a missing glyph
        // resets them.
        if (!row.present) {
            EXPECT_EQ(width, 0);
            EXPECT_EQ(height, 0);
            EXPECT_EQ(advance, 0);
        }
    }

    // A space is drawable but blank: a bitmap of 0 × 0 with an advance.
    ASSERT_NE(font->getGlyphBitmap(' ', width, height, rect, advance), nullptr);
    // Either dimension being 0 makes the product 0, so the bitmap can be empty while the advance
    // still moves the pen.
    EXPECT_EQ(width * height, 0);
    EXPECT_GT(advance, 0);
}

// Each row fails for a different reason, from the path down to the size. Both the cache and the
// direct factory must return null, and a null configuration does too.
TEST_F(FontTest, FilesThatAreNoUsableFontGiveNoAtlas) {
    const std::string fontBytes = readFile(kDejaVu);
    struct Row {
        const char* name;
        std::string path;
        float size;
    };
    const Row rows[] = {
        {"missing", (folder / "absent.ttf").string(), 20.0f},
        {"empty name", "", 20.0f},
        {"folder", folder.string(), 20.0f},
        {"empty file", writeFile("empty.ttf", ""), 20.0f},
        {"text file", writeFile("text.ttf", "this is not a font at all\n"), 20.0f},
        {"truncated font", writeFile("cut.ttf", fontBytes.substr(0, 200)), 20.0f},
        {"size zero", kDejaVu, 0.0f},
        {"negative size", kDejaVu, -3.0f},
        {"huge size", kDejaVu, 1e9f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TTFConfig config(row.path, row.size);
        EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(&config), nullptr);
        EXPECT_EQ(FontFreeType::create(row.path, row.size, GlyphCollection::DYNAMIC, nullptr), nullptr);
    }
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(nullptr), nullptr);
}

// Asking for the same configuration twice returns the same pointer.
TEST_F(FontTest, AtlasesAreSharedPerConfigurationAndFailuresAreNotRemembered) {
    const TTFConfig config(kDejaVu, 20.0f);
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(&config);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(&config), atlas);
    EXPECT_FLOAT_EQ(fontOf(atlas)->getFontSize(), 20.0f);

    // Another name of the same file, through the search list, shares the atlas.
    FileUtils* files = FileUtils::getInstance();
    const auto savedPaths = files->getSearchPaths();
    // Passing true puts the font folder at the front of the search list. The saved list is
    // restored right after, so later tests see the paths as they were.
    files->addSearchPath(std::filesystem::path(kDejaVu).parent_path().string(), true);
    const TTFConfig relative("DejaVuSans.ttf", 20.0f);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(&relative), atlas);
    files->setSearchPaths(savedPaths);

    // Every other field makes a configuration of its own.
    const TTFConfig others[] = {
        TTFConfig(kDejaVu, 21.0f),
        TTFConfig(kDejaVu, 20.0f, GlyphCollection::ASCII),
        TTFConfig(kDejaVu, 20.0f, GlyphCollection::CUSTOM, "abc"),
        TTFConfig(kDejaVu, 20.0f, GlyphCollection::DYNAMIC, nullptr, true),
        TTFConfig(kDejaVu, 20.0f, GlyphCollection::DYNAMIC, nullptr, false, 2),
    };
    for (const TTFConfig& other : others) {
        FontAtlas* different = FontAtlasCache::getFontAtlasTTF(&other);
        ASSERT_NE(different, nullptr);
        EXPECT_NE(different, atlas);
    }

    // A caller that keeps the atlas past the cache's release still has a working font.
    atlas->retain();
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(atlas));
    EXPECT_TRUE(fontOf(atlas)->hasGlyph('A'));
    FontAtlas* fresh = FontAtlasCache::getFontAtlasTTF(&config);
    EXPECT_NE(fresh, nullptr);
    atlas->release();

    // A font file that appears after a failed look-up is found.
    const std::string late = (folder / "late.ttf").string();
    const TTFConfig lateConfig(late, 20.0f);
    // The failed look-up is not cached, so once the file has been copied into place, the same
    // configuration loads.
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(&lateConfig), nullptr);
    std::filesystem::copy_file(kDejaVu, late);
    EXPECT_NE(FontAtlasCache::getFontAtlasTTF(&lateConfig), nullptr);
}

// create hands back an autoreleased font. After the retain and the pool clear, only the test's
// reference remains, a count of 1. A shutdown request made while that font is alive leaves
// rendering working. After release, purge and another shutdown, a new look-up brings FreeType up
// again.
TEST_F(FontTest, AFontMadeDirectlyIsAutoreleasedAndOutlivesFreeTypeShutdownRequests) {
    FontFreeType* font = FontFreeType::create(kDejaVu, 12.0f, GlyphCollection::DYNAMIC, nullptr);
    ASSERT_NE(font, nullptr);
    font->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(font->getReferenceCount(), 1u);
    // FreeType stays up while a font is alive.
    FontFreeType::shutdownFreeType();
    long width = 0, height = 0;
    Rect rect;
    int advance = 0;
    EXPECT_NE(font->getGlyphBitmap('g', width, height, rect, advance), nullptr);
    font->release();
    FontAtlasCache::purgeCachedData();
    FontFreeType::shutdownFreeType();
    const TTFConfig config(kDejaVu, 20.0f);
    EXPECT_NE(FontAtlasCache::getFontAtlasTTF(&config), nullptr);  // starts again
}

}  // namespace
