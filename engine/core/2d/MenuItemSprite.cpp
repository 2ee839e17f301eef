// Node and image menu items.
#include "2d/MenuItemSprite.h"

#include "2d/Sprite.h"
#include "base/Autoreleased.h"

namespace cocos2d {

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                       const ccMenuCallback& callback) {
    // Made even when no image can be shown: what the init answers does not decide.
    auto* item = autoreleased(new MenuItemSprite());
    item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                          const ccMenuCallback& callback) {
    initWithCallback(callback);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image);
    if (_normalImage) setContentSize(_normalImage->getContentSize());
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // A node shown elsewhere (or already in another slot) stays where it is.
    if (image && image->getParent()) image = nullptr;
    if (image) {
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        addChild(image);
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool value) {
    MenuItem::setEnabled(value);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normalImage;
    if (!_enabled && _disabledImage)
        shown = _disabledImage;
    else if (_enabled && _selected && _selectedImage)
        shown = _selectedImage;
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image) image->setVisible(image == shown);
}

MenuItemImage* MenuItemImage::create() {
    return create("", "", "");
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const ccMenuCallback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const ccMenuCallback& callback) {
    // Made even when the image files are missing: what the init answers does not decide.
    auto* item = autoreleased(new MenuItemImage());
    item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback);
    return item;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const ccMenuCallback& callback) {
    // No name, no image: an empty name is not a missing file worth a log line.
    auto sprite = [](const std::string& file) -> Node* {
        return file.empty() ? nullptr : Sprite::create(file);
    };
    initWithNormalSprite(sprite(normalImage), sprite(selectedImage), sprite(disabledImage), callback);
    _selectedFile = selectedImage;
    _disabledFile = disabledImage;
    return true;
}

}  // namespace cocos2d
