// Component creation.
#include "2d/Component.h"

namespace cocos2d {

Component* Component::create() {
    auto* ret = new Component();
    ret->init();
    ret->autorelease();
    return ret;
}

}  // namespace cocos2d
