// ccui.LayoutParameter's margins as tables with the fields left, top, right and bottom.
#include "UiManual.h"

#include "LuaNumbers.h"
#include "cocos2d/ManualSupport.h"

#include "ui/UILayoutParameter.h"

using namespace cocos2d;

namespace manual {

namespace {

// The receiver's class name; both methods use it, and so does the widget installer's step that
// merges these methods.
const char* const kLayoutParameter = "ccui.LayoutParameter";

// A field that is missing or not a number counts 0.
float marginField(lua_State* L, int table, const char* name) {
    // lua_getfield pushes nil for a missing field, so exactly one value is popped below whatever
    // was found.
    lua_getfield(L, table, name);
    // Only true numbers count, not numeric strings: {left = "5"} gives a left margin of 0.
    const float value = lua_type(L, -1) == LUA_TNUMBER ? narrowToFloat(lua_tonumber(L, -1)) : 0.0f;
    lua_pop(L, 1);
    return value;
}

int LayoutParameter_setMargin(lua_State* L) {
    auto* self = checkSelf<ui::LayoutParameter>(L, kLayoutParameter, "ccui.LayoutParameter:setMargin");
    expectCount(L, CountMessage::LayoutParameterQuoted, "setMargin", 1);
    // Anything but a table gives no fields: every margin 0.
    ui::Margin margin;
    // The table stays at absolute index 2 while each field is pushed and popped, so the four reads
    // do not shift one another.
    if (lua_istable(L, 2)) {
        margin.left = marginField(L, 2, "left");
        margin.top = marginField(L, 2, "top");
        margin.right = marginField(L, 2, "right");
        margin.bottom = marginField(L, 2, "bottom");
    }
    // The margin is set even when it is all zeros, so a bad argument clears the earlier margins
    // rather than keeping them.
    self->setMargin(margin);
    return 0;
}

int LayoutParameter_getMargin(lua_State* L) {
    auto* self = checkSelf<ui::LayoutParameter>(L, kLayoutParameter, "ccui.LayoutParameter:getMargin");
    expectCount(L, CountMessage::LayoutParameterQuoted, "getMargin", 0);
    const ui::Margin& margin = self->getMargin();
    // Room for the four named fields, with no array part.
    lua_createtable(L, 0, 4);
    const struct {
        const char* name;
        float value;
    } fields[] = {
        {"left", margin.left}, {"top", margin.top}, {"right", margin.right}, {"bottom", margin.bottom}};
    // Each value is pushed and then stored into the table at -2, which pops it; the table ends
    // alone on top as the one result.
    for (const auto& field : fields) {
        lua_pushnumber(L, field.value);
        lua_setfield(L, -2, field.name);
    }
    return 1;
}

}  // namespace

// Null-terminated; merged into "ccui.LayoutParameter" by the widget installer.
const luaL_Reg kLayoutParameterManualMethods[] = {
    {"setMargin", LayoutParameter_setMargin},
    {"getMargin", LayoutParameter_getMargin},
    {nullptr, nullptr},
};

}  // namespace manual
