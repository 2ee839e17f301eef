// The press effect of UI buttons: a little larger while pressed, a click sound and the caller's callback on
// release.
#pragma once

#include <functional>

namespace cocos2d {
class Ref;
namespace ui {
class Widget;
}
}  // namespace cocos2d

// Press effect of a button: 1.1 times its present scale while pressed; on release the click sound
// "Sound/ThinClick.mp3" and then the callback (may be empty) with the widget.
void AddButtonClickEffect(cocos2d::ui::Widget* widget, const std::function<void(cocos2d::Ref*)>& callback);
