// Menu items.
#include "2d/MenuItem.h"

#include "base/Autoreleased.h"
#include "base/ScriptSupport.h"

namespace cocos2d {

MenuItem* MenuItem::create() {
    // An empty callback: activation then only sends the script event.
    return create(ccMenuCallback());
}

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    return autoreleasedIfInit(new MenuItem(), &MenuItem::initWithCallback, callback);
}

MenuItem::~MenuItem() = default;

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    // A centred anchor, so a parent places the item by its middle.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate() {
    if (!_enabled) return;
    RefGuard keep(this);  // the callback may remove the item
    if (_callback) {
        // The callback is called through a copy because it may replace _callback with setCallback,
        // which would otherwise destroy the function while it runs.
        auto callback = _callback;
        callback(this);
    }
    // Sent after the callback, and only when a script engine exists.
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists()) {
        BasicScriptData data(this);
        ScriptEvent event(kMenuClickedEvent, &data);
        engine->sendEvent(&event);
    }
}

}  // namespace cocos2d
