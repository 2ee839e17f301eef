// cc.Label:createWithTTF in its two forms: text, font file and size (with optional dimensions and
// alignments), or a TrueType configuration table and the text.
#include "ManualSupport.h"
#include "SceneManualMethods.h"

#include "LuaBasicConversions.h"
#include "LuaNumbers.h"

#include "2d/Label.h"

#include <tolua++.h>

using namespace cocos2d;

namespace manual {

namespace {

const char* const kLabel = "cc.Label";

bool isText(lua_State* L, int lo) {
    return lua_type(L, lo) == LUA_TSTRING || lua_type(L, lo) == LUA_TNUMBER;
}

bool isNumberOrNone(lua_State* L, int lo) {
    return lua_isnoneornil(L, lo) || lua_type(L, lo) == LUA_TNUMBER;
}

// An alignment number truncated; values outside the enumeration are held to its ends.
template <class Alignment>
Alignment alignmentAt(lua_State* L, int lo, int def, int last) {
    int value = lua_type(L, lo) == LUA_TNUMBER ? luacore::saturatingTruncate<int>(lua_tonumber(L, lo)) : def;
    if (value < 0) value = 0;
    if (value > last) value = last;
    return static_cast<Alignment>(value);
}

int createWithConfiguration(lua_State* L) {
    const char* name = "cc.Label:createWithTTF";
    int argc = argumentCount(L);
    if (argc < 2 || argc > 4) return wrongCount(L, CountMessage::SpaceAfterNewline, name, argc, 2);
    TTFConfig config;
    std::string text;
    if (!luaToTTFConfig(L, 2, &config) || !luaToString(L, 3, &text)) return 0;
    const auto hAlignment = alignmentAt<TextHAlignment>(L, 4, 1, 2);
    const int maxLineWidth =
        lua_type(L, 5) == LUA_TNUMBER ? luacore::saturatingTruncate<int>(lua_tonumber(L, 5)) : 0;
    objectToLua(L, kLabel, Label::createWithTTF(config, text, hAlignment, maxLineWidth));
    return 1;
}

bool isFontFileForm(lua_State* L) {
    tolua_Error err;
    const int top = lua_gettop(L);
    return tolua_isusertable(L, 1, kLabel, 0, &err) && top >= 4 && top <= 7 && isText(L, 2) && isText(L, 3) &&
           lua_type(L, 4) == LUA_TNUMBER && (lua_isnoneornil(L, 5) || lua_istable(L, 5)) &&
           isNumberOrNone(L, 6) && isNumberOrNone(L, 7);
}

int Label_createWithTTF(lua_State* L) {
    if (!isFontFileForm(L)) return createWithConfiguration(L);
    std::string text, fontFile;
    luaToString(L, 2, &text);
    luaToString(L, 3, &fontFile);
    const float size = narrowToFloat(lua_tonumber(L, 4));
    Size dimensions = Size::ZERO;
    if (lua_istable(L, 5) && !luaToSize(L, 5, &dimensions)) dimensions = Size::ZERO;
    const auto hAlignment = alignmentAt<TextHAlignment>(L, 6, 0, 2);
    const auto vAlignment = alignmentAt<TextVAlignment>(L, 7, 0, 2);
    objectToLua(L, kLabel, Label::createWithTTF(text, fontFile, size, dimensions, hAlignment, vAlignment));
    return 1;
}

}  // namespace

// The configuration form first, then the font-file form under the same name, which replaces it and hands
// every other argument shape to it.
const luaL_Reg kLabelManualMethods[] = {
    {"createWithTTF", createWithConfiguration},
    {"createWithTTF", Label_createWithTTF},
    {nullptr, nullptr},
};

}  // namespace manual
