// Sliders.
#include "ui/UISlider.h"

#include "base/Autoreleased.h"
#include "base/Touch.h"
#include "ui/UIContentSize.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace ui {

Slider* Slider::create() {
    return autoreleasedIfInit(new Slider(), &Slider::init);
}

Slider* Slider::create(const std::string& barTextureName, const std::string& normalBallTextureName,
                       TextureResType resType) {
    Slider* slider = create();
    if (!slider) return nullptr;
    slider->loadBarTexture(barTextureName, resType);
    slider->loadSlidBallTextureNormal(normalBallTextureName, resType);
    return slider;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    // Touches are enabled so the slider reacts to presses and drags.
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& fileName, TextureResType /*resType*/) {
    _barFile = fileName;
    // Only the bar's image sets a size; the other textures just record their names.
    _barSize = detail::imageSize(fileName);
    updateSizeFromContent();
}

void Slider::loadProgressBarTexture(const std::string& fileName, TextureResType /*resType*/) {
    _progressBarFile = fileName;
}

void Slider::loadSlidBallTextureNormal(const std::string& normal, TextureResType /*resType*/) {
    _ballNormalFile = normal;
}

void Slider::setPercent(int percent) {
    // Example: with a maximum of 100, 130 becomes 100 and -4 becomes 0.
    _percent = std::max(0, std::min(percent, _maxPercent));
}

void Slider::setMaxPercent(int percent) {
    // A negative maximum becomes 0, and the current percent is re-clamped without any event.
    _maxPercent = std::max(0, percent);
    setPercent(_percent);
}

int Slider::percentAt(const Vec2& worldPoint) const {
    const float width = _contentSize.width;
    // A slider with no width keeps its current percent.
    if (!(width > 0.0f)) return _percent;
    const float fraction = convertToNodeSpace(worldPoint).x / width;
    const float clamped = std::max(0.0f, std::min(fraction, 1.0f));
    // Example: width 200, touch at x 50, maximum 100 gives 0.25 * 100 = 25; a touch left of the
    // bar gives 0.
    return static_cast<int>(std::lround(clamped * static_cast<float>(_maxPercent)));
}

void Slider::pushDownEvent() {
    RefGuard hold(this);
    Widget::pushDownEvent();
    // The value jumps to the pressed point, and PERCENTAGE_CHANGED follows DOWN even when the
    // value is unchanged.
    setPercent(percentAt(_touchBeganPosition));
    percentChangedEvent(EventType::ON_SLIDEBALL_DOWN);
    percentChangedEvent(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onTouchMoved(Touch* touch, Event* /*event*/) {
    RefGuard hold(this);
    _touchMovePosition = touch->getLocation();
    // With propagation on, the parent handles the move before the slider updates its value.
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Slider::moveEvent() {
    RefGuard hold(this);
    Widget::moveEvent();
    const int percent = percentAt(_touchMovePosition);
    // A move that lands on the same percent reports nothing.
    if (percent == _percent) return;
    setPercent(percent);
    percentChangedEvent(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::releaseUpEvent() {
    RefGuard hold(this);
    Widget::releaseUpEvent();
    // UP is reported on every release, whether or not the value changed.
    percentChangedEvent(EventType::ON_SLIDEBALL_UP);
}

void Slider::cancelUpEvent() {
    RefGuard hold(this);
    Widget::cancelUpEvent();
    percentChangedEvent(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::percentChangedEvent(EventType type) {
    // The listener is copied before the call, so a listener that replaces itself keeps running.
    if (ccSliderCallback callback = _eventCallback) callback(this, type);
}

Widget* Slider::createCloneInstance() {
    return Slider::create();
}

void Slider::copySpecialProperties(Widget* model) {
    auto* slider = dynamic_cast<Slider*>(model);
    if (!slider) return;
    // The copy takes the texture names, bar size, range, value and listener as they are, without
    // reloading any texture.
    _barFile = slider->_barFile;
    _progressBarFile = slider->_progressBarFile;
    _ballNormalFile = slider->_ballNormalFile;
    _barSize = slider->_barSize;
    _maxPercent = slider->_maxPercent;
    _percent = slider->_percent;
    _eventCallback = slider->_eventCallback;
}

}  // namespace ui
}  // namespace cocos2d
