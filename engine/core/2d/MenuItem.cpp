// Menu items.
#include "2d/MenuItem.h"

#include "base/Autoreleased.h"
#include "base/ScriptSupport.h"

namespace cocos2d {

MenuItem* MenuItem::create() {
    return create(ccMenuCallback());
}

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    return autoreleasedIfInit(new MenuItem(), &MenuItem::initWithCallback, callback);
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    return autoreleasedIfInit(new MenuItem(), &MenuItem::initWithTarget, target, selector);
}

MenuItem::~MenuItem() = default;

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    // The target is not retained, as a scheduler target is not: it must outlive the item.
    ccMenuCallback callback;
    if (target && selector) callback = [target, selector](Ref* sender) { (target->*selector)(sender); };
    return initWithCallback(callback);
}

void MenuItem::activate() {
    if (!_enabled) return;
    RefGuard keep(this);  // the callback may remove the item
    if (_callback) {
        auto callback = _callback;
        callback(this);
    }
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists()) {
        BasicScriptData data(this);
        ScriptEvent event(kMenuClickedEvent, &data);
        engine->sendEvent(&event);
    }
}

Rect MenuItem::rect() const {
    return Rect(_position.x - _contentSize.width * _anchorPoint.x,
                _position.y - _contentSize.height * _anchorPoint.y, _contentSize.width, _contentSize.height);
}

}  // namespace cocos2d
