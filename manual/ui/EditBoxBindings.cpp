// ccui.EditBox's Lua handler: one function that hears the box's editing events by name.
#include "UiManual.h"

#include "cocos2d/ManualSupport.h"

#include "ui/UIEditBox.h"

using namespace cocos2d;

namespace manual {

namespace {

// The receiver's class name, passed to checkSelf by both methods so the first argument must be a
// "ccui.EditBox".
const char* const kEditBox = "ccui.EditBox";

// The function is argument 2, after the box at 1, and the count passed to expectCount leaves the
// receiver out; whatever handler the box already had is replaced by the box's own setter. Returns
// nothing to Lua.
int EditBox_registerScriptEditBoxHandler(lua_State* L) {
    const char* name = "ccui.EditBox:registerScriptEditBoxHandler";
    auto* self = checkSelf<ui::EditBox>(L, kEditBox, name);
    expectCount(L, CountMessage::EditBoxFunction, name, 1);
    self->registerScriptEditBoxHandler(refHandler(L, 2));
    return 0;
}

// Takes nothing beyond the box.
int EditBox_unregisterScriptEditBoxHandler(lua_State* L) {
    const char* name = "ccui.EditBox:unregisterScriptEditBoxHandler";
    auto* self = checkSelf<ui::EditBox>(L, kEditBox, name);
    expectCount(L, CountMessage::EditBoxFunction, name, 0);
    self->unregisterScriptEditBoxHandler();
    return 0;
}

}  // namespace

// The widget installer's last step merges this null-terminated list into "ccui.EditBox".
const luaL_Reg kEditBoxManualMethods[] = {
    {"registerScriptEditBoxHandler", EditBox_registerScriptEditBoxHandler},
    {"unregisterScriptEditBoxHandler", EditBox_unregisterScriptEditBoxHandler},
    {nullptr, nullptr},
};

}  // namespace manual
