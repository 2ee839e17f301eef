// ccui.EditBox's Lua handler: one function that hears the box's editing events by name.
#include "UiManual.h"

#include "cocos2d/ManualSupport.h"

#include "ui/UIEditBox.h"

using namespace cocos2d;

namespace manual {

namespace {

const char* const kEditBox = "ccui.EditBox";
// Two blanks before "has": scripts may match the text as it is.
const char* const kEditBoxCountFormat =
    "%s function of EditBox  has wrong number of arguments: %d, was expecting %d\n";

int EditBox_registerScriptEditBoxHandler(lua_State* L) {
    const char* name = "ccui.EditBox:registerScriptEditBoxHandler";
    auto* self = checkSelf<ui::EditBox>(L, kEditBox, name);
    const int argc = argumentCount(L);
    if (argc != 1) return luaL_error(L, kEditBoxCountFormat, name, argc, 1);
    self->registerScriptEditBoxHandler(refHandler(L, 2));
    return 0;
}

int EditBox_unregisterScriptEditBoxHandler(lua_State* L) {
    const char* name = "ccui.EditBox:unregisterScriptEditBoxHandler";
    auto* self = checkSelf<ui::EditBox>(L, kEditBox, name);
    const int argc = argumentCount(L);
    if (argc != 0) return luaL_error(L, kEditBoxCountFormat, name, argc, 0);
    self->unregisterScriptEditBoxHandler();
    return 0;
}

}  // namespace

const luaL_Reg kEditBoxManualMethods[] = {
    {"registerScriptEditBoxHandler", EditBox_registerScriptEditBoxHandler},
    {"unregisterScriptEditBoxHandler", EditBox_unregisterScriptEditBoxHandler},
    {nullptr, nullptr},
};

}  // namespace manual
