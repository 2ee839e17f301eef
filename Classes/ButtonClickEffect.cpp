// The press effect of UI buttons: a little larger while pressed, a click sound and the caller's callback on
// release.
#include "ButtonClickEffect.h"
#include "LuaGlobalCalls.h"

#include "ui/UIWidget.h"

void AddButtonClickEffect(cocos2d::ui::Widget* widget, const std::function<void(cocos2d::Ref*)>& callback) {
    if (!widget) return;
    // The scale at this moment is the one every press returns to.
    const float scale = widget->getScale();
    widget->addTouchEventListener(
        [scale, callback](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) {
            auto* pressed = static_cast<cocos2d::ui::Widget*>(sender);
            switch (type) {
                case cocos2d::ui::Widget::TouchEventType::BEGAN:
                    pressed->setScale(
                        static_cast<float>(static_cast<double>(scale) + static_cast<double>(scale) * 0.1));
                    break;
                case cocos2d::ui::Widget::TouchEventType::ENDED:
                    pressed->setScale(scale);
                    LuaPlaySound("Sound/ThinClick.mp3");
                    if (callback) callback(pressed);
                    break;
                case cocos2d::ui::Widget::TouchEventType::CANCELED:
                    pressed->setScale(scale);
                    break;
                case cocos2d::ui::Widget::TouchEventType::MOVED:
                    break;
            }
        });
}
