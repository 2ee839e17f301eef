// gg entries of fish trace paths: loading trace files, placing a trace on the screen, clearing them all.
#include "CppLua/gg_service_entries.h"
#include "FishTrace.h"

#include "LuaBasicConversions.h"
#include "ProgramLog.h"

#include "base/Data.h"
#include "platform/FileUtils.h"

#include <lua.hpp>

namespace {

// Leaves on top a three-entry array {x, y, heading} for one point.
void pushPoint(lua_State* L, const FishPoint& point) {
    lua_createtable(L, 3, 0);
    lua_pushnumber(L, point.x);
    lua_rawseti(L, -2, 1);
    lua_pushnumber(L, point.y);
    lua_rawseti(L, -2, 2);
    lua_pushnumber(L, point.heading);
    lua_rawseti(L, -2, 3);
}

// Leaves on top an array of point tables keyed from 1 in the vector's order.
void pushPoints(lua_State* L, const std::vector<FishPoint>& points) {
    lua_createtable(L, static_cast<int>(points.size()), 0);
    int key = 1;
    for (const FishPoint& point : points) {
        pushPoint(L, point);
        lua_rawseti(L, -2, key++);
    }
}

}  // namespace

// (file, scaleX, scaleY, wantTable) -> first, end, table or nil; nil alone for an empty or unreadable file.
int gg_FishTraceLoad(lua_State* L) {
    int argc = lua_gettop(L);
    // Fewer than four arguments, or any failed conversion, gives no results.
    if (argc < 4) return 0;
    std::string file;
    double scaleX = 0, scaleY = 0;
    bool wantTable = false;
    if (!luaToString(L, 1, &file) || !luaToNumber(L, 2, &scaleX) || !luaToNumber(L, 3, &scaleY) ||
        !luaToBoolean(L, 4, &wantTable))
        return 0;
    cocos2d::Data data = cocos2d::FileUtils::getInstance()->getDataFromFile(file);
    // A missing or empty file gives a single nil and the list is not loaded.
    if (data.isNull() || data.getSize() == 0) {
        lua_pushnil(L);
        return 1;
    }
    FishTraceList& list = FishTraceList::getInstance();
    // The loop below treats first up to end - 1 as the indices in the shared list that Load
    // reports for this file.
    FishTraceList::Loaded loaded =
        list.Load(data.getBytes(), static_cast<size_t>(data.getSize()), scaleX, scaleY);
    lua_pushnumber(L, static_cast<lua_Number>(loaded.first));
    lua_pushnumber(L, static_cast<lua_Number>(loaded.end));
    if (!wantTable) {
        lua_pushnil(L);
        return 3;
    }
    // One entry per loaded trace keyed from 1: with first 10 and end 13, keys 1 to 3 hold traces
    // 10, 11 and 12.
    lua_createtable(L, static_cast<int>(loaded.end - loaded.first), 0);
    int key = 1;
    for (size_t index = loaded.first; index < loaded.end; ++index) {
        pushPoints(L, list.Find(static_cast<int64_t>(index))->points);
        lua_rawseti(L, -2, key++);
    }
    return 3;
}

// (scaleX, scaleY, mode, angle, index, offsetX, offsetY, centreX, centreY) -> table of {x, y, heading}.
int gg_FishTraceCacl(lua_State* L) {
    if (lua_gettop(L) < 9) return 0;
    FishPlacement placement{};
    int index = 0;
    if (!luaToNumber(L, 1, &placement.scaleX) || !luaToNumber(L, 2, &placement.scaleY) ||
        !luaToInt32(L, 3, &placement.mode) || !luaToInt32(L, 4, &placement.angle) ||
        !luaToInt32(L, 5, &index) || !luaToInt32(L, 6, &placement.offsetX) ||
        !luaToInt32(L, 7, &placement.offsetY) || !luaToInt32(L, 8, &placement.centreX) ||
        !luaToInt32(L, 9, &placement.centreY))
        return 0;
    FishTraceList& list = FishTraceList::getInstance();
    // An index not in the list logs the index and the list's count, then gives no results.
    const FishTrace* trace = list.Find(index);
    if (!trace) {
        WriteDebugLine("Err-FishTraceCacl-%d,%d", index, static_cast<int>(list.Count()));
        return 0;
    }
    // The placed points come back in the same {x, y, heading} form as FishTraceLoad's table.
    pushPoints(L, PlaceFishTrace(*trace, placement));
    return 1;
}

int gg_FishTraceClear(lua_State*) {
    // Empties the shared list that FishTraceLoad fills and FishTraceCacl reads.
    FishTraceList::getInstance().Clear();
    return 0;
}
