// The Lua script component: loads its script once, keeps the returned table in the registry table
// "component" and calls its "onEnter", "onExit" and "update" functions.
#include "ComponentLua.h"

#include "LuaEngine.h"
#include "LuaObjectConversions.h"
#include "LuaStack.h"

#include "base/Autoreleased.h"
#include "base/Data.h"
#include "platform/FileUtils.h"

#include <lua.hpp>

namespace cocos2d {
namespace {

// Registry key of the table that maps each component's key to its script table; it is read and
// written with raw access only.
const char kComponentTable[] = "component";
const char kLuaClassName[] = "cc.ComponentLua";

// Raised for each stored script table and never reset, so a key is never reused, even across restarts.
unsigned long componentCounter = 0;

// The size test comes first, so the subtraction below cannot wrap when the ending is longer than
// the text.
bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Pushes registry["component"], or nil in a state that has none yet.
void pushComponentTable(lua_State* L) {
    // rawget reads the registry without consulting any metatable.
    lua_pushstring(L, kComponentTable);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Creates registry["component"] only when it is missing or not a table, so tables already stored
// survive repeated calls.
void ensureComponentTable(lua_State* L) {
    pushComponentTable(L);
    const bool exists = lua_istable(L, -1);
    lua_pop(L, 1);
    if (exists) return;
    lua_pushstring(L, kComponentTable);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// The stack of the engine that already runs; never makes one.
LuaStack* existingStack() {
    LuaEngine* engine = LuaEngine::getInstanceIfExists();
    return engine ? engine->getLuaStack() : nullptr;
}

}  // namespace

std::string ComponentLua::adjustScriptFileName(const std::string& name) {
    if (FileUtils::getInstance()->isFileExist(name)) return name;
    // Example: a missing "hero.lua" gives "hero.luac"; a missing "hero.luac" gives "hero.lua" by
    // dropping the last character. The swapped name is returned without checking that it exists.
    if (endsWith(name, ".lua")) return name + "c";
    if (endsWith(name, ".luac")) return name.substr(0, name.size() - 1);
    return name;
}

ComponentLua* ComponentLua::create(const std::string& scriptFileName) {
    // Unlike the other members, which only use an engine that already exists, this goes through
    // LuaEngine::getInstance, and it prepares the registry table before the constructor runs the
    // script.
    if (LuaStack* stack = LuaEngine::getInstance()->getLuaStack()) ensureComponentTable(stack->getLuaState());
    return autoreleased(new ComponentLua(adjustScriptFileName(scriptFileName)));
}

ComponentLua::ComponentLua(const std::string& scriptFileName) : _scriptFileName(scriptFileName) {
    // _loaded is true only when the script returned a table and that table was stored under
    // _strIndex.
    _loaded = loadAndRunScript();
}

ComponentLua::~ComponentLua() {
    // An unloaded component stored nothing, so there is no entry to clear.
    if (!_loaded) return;
    LuaStack* stack = existingStack();
    // With no engine left, there is no state holding the entry.
    if (!stack) return;
    lua_State* L = stack->getLuaState();
    const int top = lua_gettop(L);
    pushComponentTable(L);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, _strIndex.c_str());
        lua_pushnil(L);
        // Sets the entry to nil so the script table can be collected; the stack then returns to
        // its height at entry.
        lua_rawset(L, -3);
    }
    lua_settop(L, top);
}

bool ComponentLua::loadAndRunScript() {
    LuaStack* stack = existingStack();
    if (!stack) return false;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(_scriptFileName);
    if (fullPath.empty()) return false;
    Data data = files->getDataFromFile(fullPath);
    // An empty or unreadable file counts as a failed load.
    if (data.getSize() <= 0 || !data.getBytes()) return false;

    lua_State* L = stack->getLuaState();
    const int top = lua_gettop(L);
    bool stored = false;
    if (stack->loadChunk(L, reinterpret_cast<const char*>(data.getBytes()), static_cast<int>(data.getSize()),
                         fullPath.c_str()) != 0) {
        // A compile error is reported, and the component stays unloaded.
        LuaStack::reportScriptError(L);
    } else if (LuaStack::callWithTraceback(L, 0, 1) == 0 && lua_istable(L, -1)) {
        storeScriptTable();
        stored = true;
    }
    // Drops the chunk, its result or its error in every branch, so the caller's stack is
    // unchanged.
    lua_settop(L, top);
    return stored;
}

void ComponentLua::storeScriptTable() {
    // Called only from loadAndRunScript, after it has found a stack and left the script table on
    // top.
    lua_State* L = existingStack()->getLuaState();
    const int table = lua_gettop(L);

    // Each stored table gets a fresh number; for example, the third stored component gets the key
    // "3".
    _strIndex += std::to_string(++componentCounter);
    ensureComponentTable(L);
    pushComponentTable(L);
    lua_pushstring(L, _strIndex.c_str());
    lua_pushvalue(L, table);
    // Stores component[_strIndex] = script table; the pop below then removes the component table.
    lua_rawset(L, -3);
    lua_pop(L, 1);

    // Every component of the state shares the class metatable, so a later script's entries overwrite an
    // earlier one's of the same name.
    objectToLua(L, kLuaClassName, this);
    // When the object has no metatable, nothing is pushed and the copy is skipped.
    if (lua_getmetatable(L, -1)) {
        const int metatable = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, table) != 0) {
            // With key and value on top, a copy of the key goes under the value, so rawset stores
            // metatable[key] = value and leaves the original key for lua_next.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, metatable);
        }
    }
    // Removes the script table and everything pushed above it.
    lua_settop(L, table - 1);
}

void* ComponentLua::getScriptObject() const {
    LuaStack* stack = existingStack();
    if (!stack) return nullptr;
    lua_State* L = stack->getLuaState();
    pushComponentTable(L);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, _strIndex.c_str());
        lua_rawget(L, -2);
        // Leaves only the looked-up value, removing the component table below it.
        lua_remove(L, -2);
    } else {
        lua_pop(L, 1);
        // Replaces the non-table with nil, so callers always find exactly one new value.
        lua_pushnil(L);
    }
    return nullptr;
}

void ComponentLua::callScriptFunction(const char* name, bool withDelta, float delta) {
    if (!_loaded) return;
    LuaStack* stack = existingStack();
    if (!stack) return;
    lua_State* L = stack->getLuaState();
    const int top = lua_gettop(L);
    // Pushes the script table or nil; a nil fails the table check below.
    getScriptObject();
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, name);
        if (lua_isfunction(L, -1)) {
            // The component itself is the first argument, and for update the delta is the second.
            objectToLua(L, kLuaClassName, this);
            if (withDelta) lua_pushnumber(L, delta);
            stack->executeFunction(withDelta ? 2 : 1);
        }
    }
    // Restores the stack, whatever the call pushed or left behind.
    lua_settop(L, top);
}

void ComponentLua::update(float delta) {
    callScriptFunction("update", true, delta);
}

void ComponentLua::onEnter() {
    callScriptFunction("onEnter", false, 0.0f);
}

void ComponentLua::onExit() {
    callScriptFunction("onExit", false, 0.0f);
}

}  // namespace cocos2d
