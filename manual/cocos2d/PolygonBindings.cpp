// Polygon infos made by AutoPolygon, their rect and filename fields, property files, and the collectors
// that delete these objects with their user data.
#include "ManualSupport.h"

#include "ClassRows.h"
#include "SceneManualMethods.h"

#include "LuaBasicConversions.h"

#include "2d/AutoPolygon.h"
#include "base/Properties.h"

#include <tolua++.h>

using namespace cocos2d;

namespace manual {

namespace {

// The Lua class name of PolygonInfo, shared by the push in generatePolygon and every field getter
// and setter below.
const char* const kPolygonInfo = "cc.PolygonInfo";

// Pushes a new plain object whose user data owns it from now on.
template <class T>
void pushOwned(lua_State* L, T* object, const char* type) {
    // A null object is pushed as nil, so no collector is registered for it.
    if (!object) {
        lua_pushnil(L);
        return;
    }
    // tolua_register_gc marks the user data just pushed at the stack top, so the collector of its
    // type deletes the object when Lua collects the value.
    tolua_pushusertype(L, object, type);
    tolua_register_gc(L, lua_gettop(L));
}

int AutoPolygon_generatePolygon(lua_State* L) {
    const char* name = "cc.AutoPolygon:generatePolygon";
    const char* fn = "lua_cocos2dx_AutoPolygon_generatePolygon";
    int argc = argumentCount(L);
    // One to four arguments after the class: the file, then an optional rect, epsilon and
    // threshold. Each optional one is read only when the count reaches it, so with argc 2 the rect
    // converts while epsilon stays 2.0 and threshold stays 0.05.
    if (argc < 1 || argc > 4) return wrongCount(L, CountMessage::SpaceAfterNewline, name, argc, 1);
    std::string file;
    Rect rect = Rect::ZERO;
    double epsilon = 2.0, threshold = 0.05;
    if (!luaToString(L, 2, &file)) return bindings::invalidArguments(L, fn);
    if (argc >= 2 && !luaToRect(L, 3, &rect)) return bindings::invalidArguments(L, fn);
    if (argc >= 3 && !luaToNumber(L, 4, &epsilon)) return bindings::invalidArguments(L, fn);
    if (argc >= 4 && !luaToNumber(L, 5, &threshold)) return bindings::invalidArguments(L, fn);
    // The info is moved into a heap object that the Lua user data owns from here on.
    auto* info = new PolygonInfo(
        AutoPolygon::generatePolygon(file, rect, narrowToFloat(epsilon), narrowToFloat(threshold)));
    pushOwned(L, info, kPolygonInfo);
    return 1;
}

int Properties_createNonRefCounted(lua_State* L) {
    const char* name = "cc.Properties:createNonRefCounted";
    expectCount(L, CountMessage::SpaceAfterNewline, name, 1);
    std::string url;
    if (!luaToString(L, 2, &url))
        return bindings::invalidArguments(L, "lua_cocos2dx_Properties_createNonRefCounted");
    // Properties are created outside reference counting, so the pushed user data owns the object
    // and deletes it when collected.
    pushOwned(L, Properties::createNonRefCounted(url), "cc.Properties");
    return 1;
}

PolygonInfo* polygonSelf(lua_State* L, const char* field) {
    return bindings::self<PolygonInfo>(L, kPolygonInfo, field);
}

int PolygonInfo_getRect(lua_State* L) {
    rectToLua(L, polygonSelf(L, "rect")->rect);
    return 1;
}

// A value that is no rectangle empties it.
int PolygonInfo_setRect(lua_State* L) {
    PolygonInfo* self = polygonSelf(L, "rect");
    Rect rect;
    if (!luaToRect(L, 2, &rect)) rect = Rect::ZERO;
    self->rect = rect;
    return 0;
}

int PolygonInfo_getFilename(lua_State* L) {
    // The string is pushed with its size, so any zero byte inside the filename survives.
    const std::string& file = polygonSelf(L, "filename")->getFilename();
    lua_pushlstring(L, file.data(), file.size());
    return 1;
}

int PolygonInfo_setFilename(lua_State* L) {
    PolygonInfo* self = polygonSelf(L, "filename");
    std::string file;
    // A value that is not a string sets an empty filename instead of keeping the old one.
    if (!luaToString(L, 2, &file)) file.clear();
    self->setFilename(file);
    return 0;
}

}  // namespace

// Each of these three collectors deletes the object behind a collected user data value.
int collectProperties(lua_State* L) {
    return bindings::deleteCollector<Properties>(L);
}

int collectAutoPolygon(lua_State* L) {
    return bindings::deleteCollector<AutoPolygon>(L);
}

int collectPolygonInfo(lua_State* L) {
    return bindings::deleteCollector<PolygonInfo>(L);
}

// In Lua, reading info.rect or info.filename calls the getter, and assigning to them calls the
// setter.
void addPolygonInfoFields(lua_State* L) {
    tolua_variable(L, "rect", PolygonInfo_getRect, PolygonInfo_setRect);
    tolua_variable(L, "filename", PolygonInfo_getFilename, PolygonInfo_setFilename);
}

const luaL_Reg kAutoPolygonManualMethods[] = {{"generatePolygon", AutoPolygon_generatePolygon},
                                              {nullptr, nullptr}};

const luaL_Reg kPropertiesManualMethods[] = {{"createNonRefCounted", Properties_createNonRefCounted},
                                             {nullptr, nullptr}};

}  // namespace manual
