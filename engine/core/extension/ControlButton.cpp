// Push buttons.
#include "extension/ControlButton.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace extension {

ControlButton* ControlButton::create() {
    return autoreleasedIfInit(new ControlButton(), &ControlButton::init);
}

}  // namespace extension
}  // namespace cocos2d
