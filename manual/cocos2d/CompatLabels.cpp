// Registration and shared checks of the compatibility label classes.
#include "CompatLabels.h"
#include "Compat.h"
#include "ManualSupport.h"

#include "ClassRows.h"

#include "LuaBasicConversions.h"
#include "LuaTypeNames.h"

#include <tolua++.h>

namespace manual {

namespace {

// Reads an integer and clamps it to the range 0 to 2 before casting it to the enum: -1 gives 0, 5
// gives 2, and 1 stays 1. If the read fails, *out is left untouched and false is returned.
template <class Alignment>
bool alignmentAt(lua_State* L, int lo, Alignment* out) {
    int value = 0;
    if (!luaToInt32(L, lo, &value)) return false;
    *out = static_cast<Alignment>(value < 0 ? 0 : value > 2 ? 2 : value);
    return true;
}

}  // namespace

// Declares the type, then creates localName inside cc with base cc.Node and no collector, and adds
// the functions. It then records two mappings: the C++ type name to luaName, and the bare name to
// luaName for casts.
void registerCompatLabelClass(lua_State* L, const char* localName, const char* luaName,
                              const std::type_info& type, const luaL_Reg* functions) {
    tolua_usertype(L, luaName);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    tolua_cclass(L, localName, luaName, "cc.Node", nullptr);
    tolua_beginmodule(L, localName);
    bindings::addModuleFunctions(L, functions);
    tolua_endmodule(L);
    tolua_endmodule(L);
    luaTypeNames[type.name()] = luaName;
    luaTypeCasts[localName] = luaName;
}

// Reports a wrong argument count in the SpaceBeforeNewline message form used by the label methods.
int compatLabelCountError(lua_State* L, const char* name, int received, int expected) {
    return wrongCount(L, CountMessage::SpaceBeforeNewline, name, received, expected);
}

// Horizontal form of the clamped alignment reader.
bool compatAlignment(lua_State* L, int lo, cocos2d::TextHAlignment* out) {
    return alignmentAt(L, lo, out);
}

// Vertical form of the same clamped reader.
bool compatAlignment(lua_State* L, int lo, cocos2d::TextVAlignment* out) {
    return alignmentAt(L, lo, out);
}

}  // namespace manual
