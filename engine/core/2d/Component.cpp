// Component creation.
#include "2d/Component.h"

#include "base/Autoreleased.h"

namespace cocos2d {

Component* Component::create() {
    // Component::init always returns true, so init never refuses creation.
    return autoreleasedIfInit(new Component(), &Component::init);
}

}  // namespace cocos2d
