// Buttons.
#include "ui/UIButton.h"

#include "base/Autoreleased.h"
#include "ui/UIContentSize.h"

namespace cocos2d {
namespace ui {

// The button is built with no images and an empty title, so its automatic size stays zero until a
// normal image or title text is set.
Button* Button::create() {
    return autoreleasedIfInit(new Button(), [](Button* button) { return button->init(); });
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
    return autoreleasedIfInit(new Button(), [&](Button* button) {
        return button->init(normalImage, selectedImage, disableImage, texType);
    });
}

bool Button::init() {
    return init("", "", "", TextureResType::LOCAL);
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage,
                  const std::string& disableImage, TextureResType texType) {
    // _ignoreSize is set only after the base init succeeds and before any texture loads, so the
    // first loadTextureNormal already sizes the button from its content.
    if (!Widget::init()) return false;
    _ignoreSize = true;
    loadTextures(normalImage, selectedImage, disableImage, texType);
    setTouchEnabled(true);
    return true;
}

// Only the normal image changes the size; the pressed and disabled images just record their file
// names.
void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType) {
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

// texType is ignored. An empty or unreadable file gives a zero size, which makes getAutoRenderSize
// fall back to the title.
void Button::loadTextureNormal(const std::string& normal, TextureResType /*texType*/) {
    _normalFile = normal;
    _normalTextureSize = detail::imageSize(normal);
    updateSizeFromContent();
}

// The pressed and disabled images never affect the size, so no size update follows.
void Button::loadTexturePressed(const std::string& selected, TextureResType /*texType*/) {
    _pressedFile = selected;
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType /*texType*/) {
    _disabledFile = disabled;
}

// Title changes resize the button only while it has no normal image, because getAutoRenderSize
// prefers the image.
void Button::setTitleText(const std::string& text) {
    _titleText = text;
    updateSizeFromContent();
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    updateSizeFromContent();
}

void Button::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    // A stretchable button keeps the size it is given.
    if (enabled) ignoreContentAdaptWithSize(false);
}

// Example: with no image, title "OK" at size 14 gives about 16.8 wide (0.6 × 14 × 2 characters)
// and 16.8 high (1.2 × 14).
Size Button::getAutoRenderSize() const {
    // Without an image the title decides the size.
    if (_normalTextureSize.width > 0 && _normalTextureSize.height > 0) return _normalTextureSize;
    return detail::textSize(_titleText, _titleFontSize);
}

// The clone starts blank; copySpecialProperties then fills in the files, title and flags.
Widget* Button::createCloneInstance() {
    return Button::create();
}

// A model of another type copies nothing. The measured texture size is copied rather than looked
// up again.
void Button::copySpecialProperties(Widget* model) {
    auto* button = dynamic_cast<Button*>(model);
    if (!button) return;
    _normalFile = button->_normalFile;
    _pressedFile = button->_pressedFile;
    _disabledFile = button->_disabledFile;
    _normalTextureSize = button->_normalTextureSize;
    _titleText = button->_titleText;
    _titleColor = button->_titleColor;
    _titleFontSize = button->_titleFontSize;
    _titleFontName = button->_titleFontName;
    _zoomScale = button->_zoomScale;
    _scale9Enabled = button->_scale9Enabled;
}

}  // namespace ui
}  // namespace cocos2d
