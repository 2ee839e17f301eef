// Push buttons.
#include "extension/ControlButton.h"

#include <new>

namespace cocos2d {
namespace extension {

ControlButton* ControlButton::create() {
    auto* button = new (std::nothrow) ControlButton();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

}  // namespace extension
}  // namespace cocos2d
