// Engine callbacks of event listeners that call whatever Lua handler is registered for (listener, type) when
// the event arrives, the script-made acceleration and custom listeners, and the copy of Lua handlers to a
// clone.
#pragma once

#include <string>

namespace cocos2d {
class EventListener;
class EventListenerAcceleration;
class EventListenerCustom;
class EventListenerKeyboard;
class EventListenerMouse;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
}  // namespace cocos2d

namespace manual {

// Sets the listener's engine callback for a handler type of its class to one that asks the Lua engine for
// the (listener, type) handler at call time. False, and nothing changed, for a type of another class.
bool bindListenerCallback(cocos2d::EventListenerKeyboard* listener, int type);
bool bindListenerCallback(cocos2d::EventListenerMouse* listener, int type);
bool bindListenerCallback(cocos2d::EventListenerTouchOneByOne* listener, int type);
bool bindListenerCallback(cocos2d::EventListenerTouchAllAtOnce* listener, int type);

// New autoreleased listeners whose one callback reaches the Lua handler of type 36 (acceleration) or 37
// (custom events of `eventName`); null when initialisation fails.
cocos2d::EventListenerAcceleration* createScriptAccelerationListener();
cocos2d::EventListenerCustom* createScriptCustomListener(const std::string& eventName);

// Gives `clone` its own reference to the source's Lua handler of `type` and the callback that reaches it;
// nothing when either listener is null or the source has no handler of that type.
template <class Listener>
void copyScriptHandler(Listener* source, Listener* clone, int type);

extern template void copyScriptHandler(cocos2d::EventListenerKeyboard*, cocos2d::EventListenerKeyboard*, int);
extern template void copyScriptHandler(cocos2d::EventListenerMouse*, cocos2d::EventListenerMouse*, int);
extern template void copyScriptHandler(cocos2d::EventListenerTouchOneByOne*,
                                       cocos2d::EventListenerTouchOneByOne*, int);
extern template void copyScriptHandler(cocos2d::EventListenerTouchAllAtOnce*,
                                       cocos2d::EventListenerTouchAllAtOnce*, int);

}  // namespace manual
