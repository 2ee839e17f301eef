// Content sizes of widgets: an image's pixel size, a text's estimate.
#include "ui/UIContentSize.h"

#include "2d/TextLayout.h"
#include "base/Director.h"
#include "base/StringUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {
namespace ui {
namespace detail {

Size imageSize(const std::string& file) {
    if (file.empty()) return Size::ZERO;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache ? cache->addImage(file) : nullptr;
    return texture ? texture->getContentSize() : Size::ZERO;
}

Size textSize(const std::string& utf8, float fontSize) {
    if (utf8.empty() || !(fontSize > 0.0f)) return Size::ZERO;
    return Size(
        kSystemFontAdvanceFactor * fontSize * static_cast<float>(StringUtils::countCharacterStarts(utf8)),
        kSystemFontLineFactor * fontSize);
}

}  // namespace detail
}  // namespace ui
}  // namespace cocos2d
