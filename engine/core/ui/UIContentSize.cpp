// Content sizes of widgets and the UTF-8 character helpers the text widgets share.
#include "ui/UIContentSize.h"

#include "2d/TextLayout.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {
namespace ui {
namespace detail {

namespace {
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

Size imageSize(const std::string& file) {
    if (file.empty()) return Size::ZERO;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache ? cache->addImage(file) : nullptr;
    return texture ? texture->getContentSize() : Size::ZERO;
}

Size textSize(const std::string& utf8, float fontSize) {
    if (utf8.empty() || !(fontSize > 0.0f)) return Size::ZERO;
    return Size(kSystemFontAdvanceFactor * fontSize * static_cast<float>(characterCount(utf8)),
                kSystemFontLineFactor * fontSize);
}

size_t characterCount(const std::string& utf8) {
    size_t count = 0;
    for (char c : utf8)
        if (!isContinuation(c)) ++count;
    return count;
}

void removeLastCharacter(std::string& utf8) {
    size_t end = utf8.size();
    while (end > 0 && isContinuation(utf8[end - 1]))
        --end;
    // A run of continuation bytes with no lead byte goes as one.
    utf8.resize(end > 0 ? end - 1 : 0);
}

std::string firstCharacters(const std::string& utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (!isContinuation(utf8[i])) {
            if (seen == count) return utf8.substr(0, i);
            ++seen;
        }
    }
    return utf8;
}

}  // namespace detail
}  // namespace ui
}  // namespace cocos2d
