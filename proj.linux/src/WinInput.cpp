// The desktop text field: construction from a script's text field, its Lua handler, the editing events and
// the Ctrl keys.
#include "WinInput.h"


#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventMouse.h"
#include "base/ScriptSupport.h"
#include "platform/GLView.h"

using cocos2d::ui::TextField;

namespace {

// The Ctrl keys come before the scene's own keyboard listeners.
constexpr int kKeyboardPriority = -11;

// Unregisters a listener the control holds (retained) and forgets it.
template <class Listener>
void forgetListener(cocos2d::EventDispatcher* dispatcher, Listener*& listener) {
    if (!listener) return;
    if (dispatcher) dispatcher->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

bool controlKeyDown() {
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    return view && view->isControlPressed();
}

}  // namespace

WinInput* WinInput::create(TextField* field) {
    if (!field) return nullptr;
    auto* input = autoreleasedIfInit(new WinInput(), &WinInput::init);
    if (!input) return nullptr;
    input->copyProperties(field);
    input->setCursorEnabled(true);
    if (cocos2d::Node* parent = field->getParent()) parent->addChild(input);
    input->setOrderOfArrival(field->getOrderOfArrival());
    return input;
}

WinInput::~WinInput() {
    removeEditMenu();
    removeInputListeners();
    // The handler is this control's own: it goes with it.
    unregisterScriptEditBoxHandler();
}

void WinInput::ActiveCtrl() {
    setFocused(true);
}

void WinInput::registerScriptEditBoxHandler(int handler) {
    unregisterScriptEditBoxHandler();
    _handler = handler;
}

void WinInput::unregisterScriptEditBoxHandler() {
    if (_handler == 0) return;
    cocos2d::ScriptEngineManager::releaseScriptHandler(_handler);
    _handler = 0;
}

void WinInput::sendEvent(const char* name) {
    cocos2d::ScriptEngineProtocol* engine = cocos2d::ScriptEngineManager::getScriptEngineIfExists();
    if (_handler == 0 || !engine) return;
    cocos2d::RefGuard hold(this);
    // No class name: the control goes to Lua as "cc.Ref", which its registered class replaces.
    cocos2d::CommonScriptData data(_handler, name, this, "");
    cocos2d::ScriptEvent event(cocos2d::kCommonEvent, &data);
    engine->sendEvent(&event);
}

void WinInput::onEnter() {
    TextField::onEnter();
    addEventListener(
        [this](cocos2d::Ref* sender, TextField::EventType type) { onTextFieldEvent(sender, type); });
}

void WinInput::onExit() {
    removeEditMenu();
    removeInputListeners();
    // Leaving the scene ends the typing into the control, as for any text field, but the scripts hear no
    // "ended" for it: the control goes away, it does not finish an edit. onEnter listens again.
    addEventListener(nullptr);
    TextField::onExit();
}

bool WinInput::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) {
    cocos2d::RefGuard hold(this);
    if (!TextField::onTouchBegan(touch, event)) return false;
    cocos2d::EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return true;
    if (!_mouseListener) {
        _mouseListener = cocos2d::EventListenerMouse::create();
        _mouseListener->retain();
        _mouseListener->onMouseDown = [this](cocos2d::EventMouse* mouse) { onRightClick(mouse); };
        dispatcher->addEventListenerWithSceneGraphPriority(_mouseListener, this);
    }
    if (!_keyboardListener) {
        _keyboardListener = cocos2d::EventListenerKeyboard::create();
        _keyboardListener->retain();
        _keyboardListener->onKeyPressed = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* e) {
            handleCtrlKey(code, e);
        };
        dispatcher->addEventListenerWithFixedPriority(_keyboardListener, kKeyboardPriority, this);
    }
    return true;
}

void WinInput::removeInputListeners() {
    forgetListener(getEventDispatcher(), _mouseListener);
    forgetListener(getEventDispatcher(), _keyboardListener);
}

void WinInput::onTextFieldEvent(cocos2d::Ref* /*sender*/, TextField::EventType type) {
    cocos2d::RefGuard hold(this);
    switch (type) {
        case TextField::EventType::ATTACH_WITH_IME:
            // The input method's composition window is not placed: the window layer offers no pre-edit
            // interface, so composed text arrives as committed characters.
            sendEvent("began");
            break;
        case TextField::EventType::DETACH_WITH_IME:
            sendEvent("ended");
            // Made again by the next touch.
            removeInputListeners();
            break;
        case TextField::EventType::INSERT_TEXT:
        case TextField::EventType::DELETE_BACKWARD:
            sendEvent("changed");
            break;
    }
}

void WinInput::handleCtrlKey(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* /*event*/) {
    if (!controlKeyDown()) return;
    using KeyCode = cocos2d::EventKeyboard::KeyCode;
    switch (code) {
        case KeyCode::KEY_C:
            doEditAction(nullptr, kEditCopy);
            break;
        case KeyCode::KEY_V:
            doEditAction(nullptr, kEditPaste);
            break;
        case KeyCode::KEY_D:
            doEditAction(nullptr, kEditClear);
            break;
        default:
            break;
    }
}
