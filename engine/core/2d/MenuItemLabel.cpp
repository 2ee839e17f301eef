// Text menu items.
#include "2d/MenuItemLabel.h"

#include "2d/Label.h"
#include "base/Autoreleased.h"

namespace cocos2d {

MenuItemLabel* MenuItemLabel::create(Node* label, const ccMenuCallback& callback) {
    return autoreleasedIfInit(new MenuItemLabel(), &MenuItemLabel::initWithLabel, label, callback);
}

bool MenuItemLabel::initWithLabel(Node* label, const ccMenuCallback& callback) {
    // The callback init sets the centred anchor and the enabled, unselected state before the label
    // is attached.
    initWithCallback(callback);
    setLabel(label);
    return true;
}

void MenuItemLabel::setString(const std::string& label) {
    _string = label;
    // Only a Label shows the text and resizes the item; for any other node the text is only stored
    // for getString.
    if (auto* text = dynamic_cast<Label*>(_label)) {
        text->setString(label);
        setContentSize(text->getContentSize());
    }
}

void MenuItemLabel::setLabel(Node* label) {
    // Without this, the current label already has this item as its parent, so it would become null
    // below and be removed.
    if (label == _label) return;
    // A node shown elsewhere stays there: the item only points at a label it holds as a child.
    if (label && label->getParent()) label = nullptr;
    if (label) {
        label->setAnchorPoint(Vec2(0.0f, 0.0f));
        setContentSize(label->getContentSize());
        addChild(label);
    }
    // The old label is removed after the new one is added, with cleanup, so its actions and timers
    // stop.
    if (_label) removeChild(_label, true);
    _label = label;
}

int MenuItemFont::_globalFontSize = 32;

MenuItemFont* MenuItemFont::create(const std::string& value, const ccMenuCallback& callback) {
    return autoreleasedIfInit(new MenuItemFont(), &MenuItemFont::initWithString, value, callback);
}

bool MenuItemFont::initWithString(const std::string& value, const ccMenuCallback& callback) {
    // The size is read from the static when the label is made, so setFontSize only affects items
    // created later.
    initWithLabel(Label::createWithSystemFont(value, getFontName(), static_cast<float>(_globalFontSize)),
                  callback);
    setString(value);
    return true;
}

}  // namespace cocos2d
