// The desktop text field of the scripts: made from one of their ccui.TextField widgets, it adds Ctrl+C,
// Ctrl+V and Ctrl+D on the clipboard, a right-button edit menu from "EditBoxMenu.csb", and reports "began",
// "ended" and "changed" to one Lua handler.
#pragma once

#include "base/EventKeyboard.h"
#include "ui/UITextField.h"

namespace cocos2d {
class EventListenerKeyboard;
class EventListenerMouse;
class EventMouse;
}  // namespace cocos2d

class WinInput : public cocos2d::ui::TextField {
public:
    // What an edit-menu button, a Ctrl key or a click on the menu's background asks for.
    enum EditAction { kEditCloseMenu = -1, kEditCopy = 0, kEditPaste = 1, kEditClear = 2 };

    // The layout of the edit menu, and where a right click near the right or upper edge flips its corner.
    static constexpr const char* kMenuLayout = "EditBoxMenu.csb";
    static constexpr float kMenuFlipX = 600.0f;
    static constexpr float kMenuFlipY = 360.0f;
    static constexpr int kMenuZOrder = 999999999;

    // A new control with the field's properties, added to the field's parent with the field's order of
    // arrival; the field itself stays where it is. Autoreleased; null for a null field.
    static WinInput* create(cocos2d::ui::TextField* field);

    ~WinInput() override;

    // Gives the control the keyboard focus.
    void ActiveCtrl();
    // The Lua handler (a function reference id); an earlier one is released through the script engine.
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();

    void onEnter() override;
    // Closes the edit menu, drops the Ctrl-key and right-button listeners and ends any typing into the
    // control without telling the handler.
    void onExit() override;
    // A touch the field takes also makes the Ctrl-key and right-button listeners, once.
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    // Runs an edit action; with a button, a copy of it fades out where it was. The menu, if shown, goes.
    void doEditAction(cocos2d::ui::Widget* button, int action);
    // The edit menu while it is shown.
    cocos2d::Node* getEditMenu() const { return _menuNode; }

protected:
    WinInput() = default;

    void onTextFieldEvent(cocos2d::Ref* sender, cocos2d::ui::TextField::EventType type);
    void handleCtrlKey(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* event);
    void onRightClick(cocos2d::EventMouse* event);

private:
    void sendEvent(const char* name);
    void removeInputListeners();
    void removeEditMenu();
    // Loads the menu and wires its buttons; false (logged) when the layout is missing, binary or lacks one
    // of the named children.
    bool loadEditMenu();

    cocos2d::EventListenerKeyboard* _keyboardListener = nullptr;
    cocos2d::EventListenerMouse* _mouseListener = nullptr;
    cocos2d::Node* _menuNode = nullptr;
    int _handler = 0;
};

struct lua_State;

// The Lua class ccui.WinInput (base ccui.TextField) with create, ActiveCtrl, registerScriptEditBoxHandler
// and unregisterScriptEditBoxHandler; nothing when ccui.TextField is not registered.
int lua_register_ccui_WinInput(lua_State* L);
