// FreeType faces: one library instance shared by the live fonts, the face read from memory, glyphs rendered
// to tight 8-bit coverage bitmaps.
#include "2d/FontFreeType.h"

#include "base/Autoreleased.h"
#include "base/Data.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace cocos2d {

namespace {

constexpr uint64_t kLastCodePoint = 0x10FFFF;

// The library is shared by every face and lives while any font does (or until shut down with none alive).
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    int fonts = 0;
};

FreeTypeLibrary& freeType() {
    static FreeTypeLibrary instance;
    return instance;
}

FT_Library acquireLibrary() {
    FreeTypeLibrary& ft = freeType();
    if (!ft.library && FT_Init_FreeType(&ft.library) != 0) {
        ft.library = nullptr;
        return nullptr;
    }
    ++ft.fonts;
    return ft.library;
}

void releaseLibrary() {
    FreeTypeLibrary& ft = freeType();
    if (ft.fonts > 0) --ft.fonts;
}

long toPixels(FT_Pos units26_6) {
    return static_cast<long>(units26_6 >> 6);
}

// The bytes of a font file, shared by its faces at every size while any of them lives: a large face (a CJK
// font is tens of megabytes) is held once, not once per size.
std::shared_ptr<const std::string> sharedFileBytes(const std::string& fullPath) {
    static std::map<std::string, std::weak_ptr<const std::string>> files;
    for (auto it = files.begin(); it != files.end();)
        it = it->second.expired() ? files.erase(it) : std::next(it);
    auto found = files.find(fullPath);
    if (found != files.end()) return found->second.lock();
    const Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull()) return nullptr;
    auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data.getBytes()),
                                                     static_cast<size_t>(data.getSize()));
    files[fullPath] = bytes;
    return bytes;
}

}  // namespace

struct FontFreeType::Face {
    // FreeType reads the face from this buffer for as long as the face lives.
    std::shared_ptr<const std::string> fileBytes;
    FT_Face face = nullptr;
    bool holdsLibrary = false;
    std::vector<unsigned char> bitmap;

    ~Face() {
        if (face) FT_Done_Face(face);
        if (holdsLibrary) releaseLibrary();
    }
};

FontFreeType* FontFreeType::create(const std::string& fontName, float fontSize, GlyphCollection /*glyphs*/,
                                   const char* /*customGlyphs*/, bool /*distanceFieldEnabled*/,
                                   int /*outline*/) {
    return autoreleasedIfInit(new FontFreeType(), &FontFreeType::init, fontName, fontSize);
}

FontFreeType* FontFreeType::createOwned(const std::string& fontName, float fontSize) {
    FontFreeType* font = new FontFreeType();
    if (!font->init(fontName, fontSize)) {
        font->release();
        return nullptr;
    }
    return font;
}

void FontFreeType::shutdownFreeType() {
    FreeTypeLibrary& ft = freeType();
    if (ft.library && ft.fonts == 0) {
        FT_Done_FreeType(ft.library);
        ft.library = nullptr;
    }
}

FontFreeType::~FontFreeType() = default;

bool FontFreeType::init(const std::string& fontName, float fontSize) {
    if (!(fontSize > 0.0f) || fontSize > kMaxFontSize) {
        log("FontFreeType: size %g is out of range for \"%s\"", static_cast<double>(fontSize),
            fontName.c_str());
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = fontName.empty() ? std::string() : files->fullPathForFilename(fontName);
    if (fullPath.empty()) {
        log("FontFreeType: no font file \"%s\"", fontName.c_str());
        return false;
    }
    const long size = files->getFileSize(fullPath);
    if (size <= 0 || size > kMaxFontFileBytes) {
        log("FontFreeType: \"%s\" is empty, unreadable or too large", fullPath.c_str());
        return false;
    }
    auto face = std::make_unique<Face>();
    face->fileBytes = sharedFileBytes(fullPath);
    if (!face->fileBytes) {
        log("FontFreeType: cannot read \"%s\"", fullPath.c_str());
        return false;
    }
    FT_Library library = acquireLibrary();
    if (!library) {
        log("FontFreeType: FreeType cannot start");
        return false;
    }
    face->holdsLibrary = true;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(face->fileBytes->data()),
                           static_cast<FT_Long>(face->fileBytes->size()), 0, &face->face) != 0) {
        face->face = nullptr;
        log("FontFreeType: \"%s\" is not a font FreeType can read", fullPath.c_str());
        return false;
    }
    // Scripts pass Unicode; a face without a Unicode map keeps the one FreeType chose.
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    const FT_UInt pixels = static_cast<FT_UInt>(std::lround(fontSize));
    if (FT_Set_Pixel_Sizes(face->face, 0, pixels < 1 ? 1 : pixels) != 0) {
        log("FontFreeType: \"%s\" has no size %g", fullPath.c_str(), static_cast<double>(fontSize));
        return false;
    }
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    _lineHeight = static_cast<int>(toPixels(metrics.height));
    _ascender = static_cast<int>(toPixels(metrics.ascender));
    _descender = static_cast<int>(toPixels(metrics.descender));
    _face = std::move(face);
    _fontName = fontName;
    _fontSize = fontSize;
    return true;
}

bool FontFreeType::hasGlyph(uint64_t theChar) const {
    if (!_face || theChar > kLastCodePoint) return false;
    return FT_Get_Char_Index(_face->face, static_cast<FT_ULong>(theChar)) != 0;
}

unsigned char* FontFreeType::getGlyphBitmap(uint64_t theChar, long& outWidth, long& outHeight, Rect& outRect,
                                            int& xAdvance) {
    outWidth = 0;
    outHeight = 0;
    outRect = Rect();
    xAdvance = 0;
    if (!hasGlyph(theChar)) return nullptr;
    FT_Face face = _face->face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(theChar));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const unsigned width = bitmap.width;
    const unsigned rows = bitmap.rows;
    std::vector<unsigned char>& out = _face->bitmap;
    // One byte even for an empty glyph, so a drawable-but-blank glyph is told apart from a missing one.
    out.assign(static_cast<size_t>(width) * rows + 1, 0);
    if (width > 0 && rows > 0) {
        if (!bitmap.buffer) return nullptr;
        const int pitch = bitmap.pitch;
        for (unsigned y = 0; y < rows; ++y) {
            // A negative pitch means the rows are stored bottom-up; the buffer then starts at the last row.
            const unsigned char* src = pitch >= 0
                                           ? bitmap.buffer + static_cast<size_t>(y) * pitch
                                           : bitmap.buffer + static_cast<size_t>(rows - 1 - y) * -pitch;
            unsigned char* dst = out.data() + static_cast<size_t>(y) * width;
            switch (bitmap.pixel_mode) {
                case FT_PIXEL_MODE_GRAY:
                    std::memcpy(dst, src, width);
                    break;
                case FT_PIXEL_MODE_MONO:
                    for (unsigned x = 0; x < width; ++x)
                        dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_BGRA:
                    for (unsigned x = 0; x < width; ++x)
                        dst[x] = src[x * 4 + 3];
                    break;
                default:
                    return nullptr;
            }
        }
    }
    outWidth = static_cast<long>(width);
    outHeight = static_cast<long>(rows);
    outRect.setRect(static_cast<float>(slot->bitmap_left), static_cast<float>(-slot->bitmap_top),
                    static_cast<float>(width), static_cast<float>(rows));
    xAdvance = static_cast<int>(toPixels(slot->metrics.horiAdvance));
    return out.data();
}

}  // namespace cocos2d
