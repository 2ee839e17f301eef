// The core classes a layout's "class" may name. Modules with classes of their own register them with the
// object factory themselves.
#include "studio/LayoutClasses.h"

#include "2d/Layer.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "ui/UIWidget.h"

namespace cocostudio {

namespace {

template <class T>
cocos2d::Ref* makeInstance() {
    return T::create();
}

}  // namespace

const std::vector<ObjectFactory::TInfo>& coreLayoutClasses() {
    static const std::vector<ObjectFactory::TInfo> classes = {
        {"Node", &makeInstance<cocos2d::Node>},
        {"Sprite", &makeInstance<cocos2d::Sprite>},
        {"Layer", &makeInstance<cocos2d::Layer>},
        {"Widget", &makeInstance<cocos2d::ui::Widget>},
    };
    return classes;
}

}  // namespace cocostudio
