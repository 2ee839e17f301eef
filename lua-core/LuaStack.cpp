// The Lua stack: preparing a state, pushing values and protected calls into Lua.
#include "LuaStack.h"

#include "LuaInstallers.h"
#include "LuaNumbers.h"
#include "LuaLimits.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaTypeNames.h"
#include "tolua_fix.h"

#include "base/Autoreleased.h"
#include "base/Log.h"

#include <cstring>
#include <string>

namespace cocos2d {

namespace {

// Registry key under which a state keeps the LuaStack that prepared it.
char kStackKey;

// Converts each argument with the global tostring and joins the results with tabs, e.g. print(1,
// nil) gives "1\tnil". tostring is fetched once and stays at n + 1; each round copies it and the
// argument and calls. lua_call is unprotected, so an error inside tostring propagates out of the
// calling C function. Gives false when a result is neither string nor number, since lua_tolstring
// then gives null.
bool buildPrintText(lua_State* L, std::string& out) {
    int n = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        if (!s) return false;
        if (i > 1) out += '\t';
        out.append(s, len);
        lua_pop(L, 1);
    }
    return true;
}

int lua_print(lua_State* L) {
    std::string text;
    if (!buildPrintText(L, text)) return luaL_error(L, "'tostring' must return a string to 'print'");
    return 0;
}

int lua_release_print(lua_State* L) {
    std::string text;
    if (!buildPrintText(L, text)) return luaL_error(L, "'tostring' must return a string to 'print'");
    log("[LUA-print] %s", text.c_str());
    return 0;
}

// init installs these into _G with luaL_register, so they take the place of the standard print.
const luaL_Reg kGlobalFunctions[] = {
    {"print", lua_print},
    {"release_print", lua_release_print},
    {nullptr, nullptr},
};

void (*g_unhandledErrorSink)(const char* line) = nullptr;

// A number (or a string that reads as one) truncated, a boolean as 1 or 0, anything else 0. lua_tonumber
// gives 0 for every non-number, so only a 0 needs a second look.
int resultAsInt(lua_State* L, int index) {
    lua_Number n = lua_tonumber(L, index);
    if (n != 0 || lua_type(L, index) != LUA_TBOOLEAN) return luacore::saturatingTruncate<int>(n);
    return lua_toboolean(L, index);
}

}  // namespace

LuaStack* LuaStack::create() {
    return autoreleasedIfInit(new LuaStack(), &LuaStack::init);
}

LuaStack* LuaStack::attach(lua_State* L) {
    return autoreleasedIfInit(new LuaStack(), &LuaStack::initWithLuaState, L);
}

LuaStack::~LuaStack() {
    cleanupXXTEAKeyAndSign();
    lua_State* L = _state;
    // Cleared first: anything the closing state's collectors destroy must not reach this state any more.
    _state = nullptr;
    // Only a state this object created is closed. For a wrapped state, the registry entry pointing
    // back here is removed instead, so fromState cannot hand out a deleted object.
    if (L && _ownsState) {
        lua_close(L);
    } else if (L) {
        lua_pushlightuserdata(L, &kStackKey);
        lua_pushnil(L);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

LuaStack* LuaStack::fromState(lua_State* L) {
    if (!L) return nullptr;
    lua_pushlightuserdata(L, &kStackKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // lua_touserdata gives null for the nil found when nothing was registered, so a state no
    // LuaStack prepared or wraps gives null.
    auto* stack = static_cast<LuaStack*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return stack;
}

bool LuaStack::init() {
    _state = luaL_newstate();
    _ownsState = true;
    luaL_openlibs(_state);
    // Registered before any library or installer runs, so fromState already finds this stack
    // during the rest of the setup.
    lua_pushlightuserdata(_state, &kStackKey);
    lua_pushlightuserdata(_state, this);
    lua_rawset(_state, LUA_REGISTRYINDEX);

    toluafix_open(_state);
    // Runs after toluafix_open. The function mapping is kept only if it is a table at this point;
    // otherwise _functionMappingRef stays LUA_NOREF and handler lookups go through
    // toluafix_push_function.
    cacheRegistryRefs();

    // luaL_register leaves the _G table pushed, hence the pop.
    luaL_register(_state, "_G", kGlobalFunctions);
    lua_pop(_state, 1);

    // The class registrations below fill the map again for this state.
    luaTypeNames.clear();

    tolua_open(_state);
    luacore::runInstallers(_state, luacore::InstallerSlot::CoreGenerated,
                           luacore::InstallerSlot::DeprecatedManual);
    registerScriptHandlerMgr(_state);

    // Goes in at position 2 of package.loaders (see addLuaLoader), so require tries it before the
    // standard searchers.
    addLuaLoader(luaFileLoader);
    return true;
}

bool LuaStack::initWithLuaState(lua_State* L) {
    // A null state is accepted; the methods check _state first and do nothing without one.
    _state = L;
    _ownsState = false;
    if (L) {
        lua_pushlightuserdata(L, &kStackKey);
        lua_pushlightuserdata(L, this);
        lua_rawset(L, LUA_REGISTRYINDEX);
        cacheRegistryRefs();
    }
    return true;
}

void LuaStack::cacheRegistryRefs() {
    toluafix_push_mapping(_state, TOLUA_REFID_FUNCTION_MAPPING);
    // luaL_ref pops the table it references; a non-table is popped by hand, so the stack stays
    // balanced either way.
    if (lua_istable(_state, -1))
        _functionMappingRef = luaL_ref(_state, LUA_REGISTRYINDEX);
    else
        lua_pop(_state, 1);
    // The referenced string stays alive in the registry, so protectedCall can push the name by
    // integer key without creating it again.
    lua_pushliteral(_state, "__G__TRACKBACK__");
    _tracebackNameRef = luaL_ref(_state, LUA_REGISTRYINDEX);
}

void LuaStack::addSearchPath(const char* path) {
    if (!_state || !path) return;
    lua_getglobal(_state, "package");
    if (!lua_istable(_state, -1)) {
        lua_pop(_state, 1);
        return;
    }
    lua_getfield(_state, -1, "path");
    const char* cur = lua_tostring(_state, -1);
    // Example: package.path "a/?.lua" and path "res" give "a/?.lua;res/?.lua". A non-string path
    // field counts as empty.
    std::string value = std::string(cur ? cur : "") + ";" + path + "/?.lua";
    lua_pop(_state, 1);
    lua_pushlstring(_state, value.data(), value.size());
    lua_setfield(_state, -2, "path");
    lua_pop(_state, 1);
}

void LuaStack::addLuaLoader(lua_CFunction func) {
    if (!_state || !func) return;
    int top = lua_gettop(_state);
    lua_getglobal(_state, "package");
    if (lua_istable(_state, -1)) {
        lua_getfield(_state, -1, "loaders");
        if (lua_istable(_state, -1)) {
            // The preload searcher stays first; the new loader goes before the standard searchers.
            int n = static_cast<int>(lua_objlen(_state, -1));
            // Copies from the end so no entry is overwritten before it moves: with {preload, lua,
            // c, croot} (n 4) it copies 4→5, 3→4 and 2→3, then func goes to 2.
            for (int i = n + 1; i > 2; --i) {
                lua_rawgeti(_state, -1, i - 1);
                lua_rawseti(_state, -2, i);
            }
            lua_pushcfunction(_state, func);
            lua_rawseti(_state, -2, 2);
        }
    }
    // Drops package and loaders, whichever branch was taken.
    lua_settop(_state, top);
}

int LuaStack::reload(const char* moduleFileName) {
    // An empty or null name gives 1; every other call gives 0, whether or not require succeeded.
    if (!moduleFileName || !*moduleFileName) return 1;
    if (!_state) return 0;
    int top = lua_gettop(_state);
    lua_getglobal(_state, "package");
    if (lua_istable(_state, -1)) {
        lua_getfield(_state, -1, "loaded");
        if (lua_istable(_state, -1)) {
            lua_getfield(_state, -1, moduleFileName);
            // Clearing package.loaded[name] makes require run the module's file again instead of
            // returning the cached value.
            bool loaded = !lua_isnil(_state, -1);
            lua_pop(_state, 1);
            if (loaded) {
                lua_pushnil(_state);
                lua_setfield(_state, -2, moduleFileName);
            }
        }
    }
    lua_settop(_state, top);
    // The name travels as a value, never spliced into code.
    lua_getglobal(_state, "require");
    lua_pushstring(_state, moduleFileName);
    // executeFunction calls require with the name and removes require and its argument. Errors
    // reach the scripts' handler or the log line.
    executeFunction(1);
    lua_settop(_state, top);
    return 0;
}

void LuaStack::removeObjectReference(Ref* object) {
    if (!_state || !object || object->_luaID == 0) return;
    toluafix_remove_object(_state, object->_luaID);
}

void LuaStack::removeScriptHandler(int handler) {
    if (!_state || handler == 0) return;
    toluafix_unref_function(_state, handler);
}

int LuaStack::copyScriptHandler(int handler) {
    if (!_state) return -1;
    // Gives -1 when the handler holds no function. Otherwise toluafix_ref_function gives an id for
    // the same function, which is then popped again.
    if (!pushFunctionByHandler(handler)) return -1;
    int id = toluafix_ref_function(_state, -1, 0);
    lua_pop(_state, 1);
    return id;
}

int LuaStack::executeString(const char* codes) {
    if (!_state || !codes) return 0;
    if (luaL_loadstring(_state, codes) != 0) {
        // No call ran, so no message handler saw it: the scripts' handler is handed the message.
        reportScriptError(_state);
        // reportScriptError leaves the message on top; this pop removes it.
        lua_pop(_state, 1);
        return 0;
    }
    return executeFunction(0);
}

int LuaStack::executeGlobalFunction(const char* functionName) {
    if (!_state || !functionName) return 0;
    lua_getglobal(_state, functionName);
    // A missing or non-function global gives 0 without a call, the same value a call returning 0
    // gives.
    if (!lua_isfunction(_state, -1)) {
        lua_pop(_state, 1);
        return 0;
    }
    return executeFunction(0);
}

void LuaStack::clean() {
    // Inside a running call this would wipe the frame of the native function that asked; only the top level
    // may be emptied.
    if (_state && _callFromLua == 0) lua_settop(_state, 0);
}

void LuaStack::pushInt(int intValue) {
    if (_state) lua_pushinteger(_state, intValue);
}

void LuaStack::pushFloat(float floatValue) {
    if (_state) lua_pushnumber(_state, floatValue);
}

void LuaStack::pushLong(long longValue) {
    if (_state) lua_pushnumber(_state, static_cast<lua_Number>(longValue));
}

void LuaStack::pushBoolean(bool boolValue) {
    if (_state) lua_pushboolean(_state, boolValue);
}

void LuaStack::pushString(const char* stringValue, int length) {
    if (!_state) return;
    // A null pointer or negative length still pushes exactly one value (nil), so the argument
    // count a caller passes later stays right.
    if (!stringValue || length < 0) {
        lua_pushnil(_state);
        return;
    }
    lua_pushlstring(_state, stringValue, static_cast<size_t>(length));
}

void LuaStack::pushString(const char* stringValue) {
    if (!_state) return;
    if (!stringValue)
        lua_pushnil(_state);
    else
        lua_pushstring(_state, stringValue);
}

void LuaStack::pushNil() {
    if (_state) lua_pushnil(_state);
}

void LuaStack::pushObject(Ref* objectValue, const char* typeName) {
    if (!_state) return;
    if (!objectValue) {
        lua_pushnil(_state);
        return;
    }
    // The type name is the one registered for the object's run-time class; typeName serves only as
    // the fallback.
    toluafix_push_object(_state, static_cast<int>(objectValue->_ID), &objectValue->_luaID, objectValue,
                         luaTypeNameOf(objectValue, typeName));
}

void LuaStack::pushLuaValue(const LuaValue& value) {
    if (_state) pushLuaValueDepth(value, 0);
}

void LuaStack::pushLuaValueDict(const LuaValueDict& dict) {
    if (_state) pushLuaValueDictDepth(dict, 0);
}

void LuaStack::pushLuaValueArray(const LuaValueArray& array) {
    if (_state) pushLuaValueArrayDepth(array, 0);
}

void LuaStack::pushLuaValueDepth(const LuaValue& value, int depth) {
    // Dict and array values recurse with depth + 1; every case pushes one value.
    switch (value.getType()) {
        case LuaValueTypeInt:
            pushInt(value.intValue());
            break;
        case LuaValueTypeFloat:
            pushFloat(value.floatValue());
            break;
        case LuaValueTypeBoolean:
            pushBoolean(value.booleanValue());
            break;
        case LuaValueTypeString:
            pushString(value.stringValue().c_str(), static_cast<int>(value.stringValue().size()));
            break;
        case LuaValueTypeDict:
            pushLuaValueDictDepth(value.dictValue(), depth + 1);
            break;
        case LuaValueTypeArray:
            pushLuaValueArrayDepth(value.arrayValue(), depth + 1);
            break;
        case LuaValueTypeObject:
            pushObject(value.ccobjectValue(), value.getObjectTypename().c_str());
            break;
    }
}

void LuaStack::pushLuaValueDictDepth(const LuaValueDict& dict, int depth) {
    // Each level needs room for its table plus a key and a value. Past kMaxConversionDepth, or
    // without stack room, a nil takes the table's place, so one value is still pushed and the
    // caller's rawset stays paired.
    if (depth > luacore::kMaxConversionDepth || !lua_checkstack(_state, luacore::kStackSlotsPerLevel)) {
        lua_pushnil(_state);
        return;
    }
    lua_newtable(_state);
    for (const auto& entry : dict) {
        // Keys pushed with their length keep embedded zero bytes. lua_rawset at -3 sets table[key]
        // = value without metamethods and pops both.
        lua_pushlstring(_state, entry.first.data(), entry.first.size());
        pushLuaValueDepth(entry.second, depth);
        lua_rawset(_state, -3);
    }
}

void LuaStack::pushLuaValueArrayDepth(const LuaValueArray& array, int depth) {
    if (depth > luacore::kMaxConversionDepth || !lua_checkstack(_state, luacore::kStackSlotsPerLevel)) {
        lua_pushnil(_state);
        return;
    }
    lua_newtable(_state);
    // Lua sequences start at 1, so the first element becomes t[1].
    int index = 1;
    for (const auto& value : array) {
        pushLuaValueDepth(value, depth);
        lua_rawseti(_state, -2, index++);
    }
}

bool LuaStack::pushFunctionByHandler(int handler) {
    if (!_state) return false;
    // Fast path through the cached mapping table. lua_remove then drops the table, so only the
    // looked-up value is left.
    if (_functionMappingRef != LUA_NOREF) {
        lua_rawgeti(_state, LUA_REGISTRYINDEX, _functionMappingRef);
        lua_rawgeti(_state, -1, handler);
        lua_remove(_state, -2);
    } else {
        toluafix_push_function(_state, handler);
    }
    // On false nothing stays pushed; on true exactly the function does.
    if (!lua_isfunction(_state, -1)) {
        lua_pop(_state, 1);
        return false;
    }
    return true;
}

namespace {

// Pushes the scripts' __G__TRACKBACK__ and gives true when it is a function; otherwise pushes nothing. Read
// raw, so looking it up can raise no error outside a protected call.
bool pushTraceback(lua_State* L) {
    lua_pushliteral(L, "__G__TRACKBACK__");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_isfunction(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

// An error no __G__TRACKBACK__ saw would vanish without a trace: one line for the person at the terminal,
// and a copy for whoever installed the sink.
void logErrorLine(lua_State* L) {
    // lua_tostring gives null for tables, nil, booleans and the like; e.g. error({}) logs "[LUA
    // ERROR] (error object is a table value)".
    const char* message = lua_tostring(L, -1);
    std::string line = "[LUA ERROR] ";
    if (message)
        line += message;
    else
        line = line + "(error object is a " + luaL_typename(L, -1) + " value)";
    log("%s", line.c_str());
    if (g_unhandledErrorSink) g_unhandledErrorSink(line.c_str());
}

}  // namespace

int LuaStack::protectedCall(int function, int firstArg, int numArgs, int numResults, bool* traceback) {
    lua_State* L = _state;
    *traceback = false;
    // Room for the handler slot, the function copy and the arguments (numArgs + 2), plus
    // numResults for the results.
    if (!lua_checkstack(L, numArgs + numResults + 2)) return LUA_ERRMEM;
    // The message handler, a copy of the function and copies of the arguments go on top: nothing below is
    // moved, and the caller's one settop drops them with its own values. The global is looked up on every
    // call (scripts may replace it), by a name interned once.
    const int handlerIndex = lua_gettop(L) + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, _tracebackNameRef);
    lua_gettable(L, LUA_GLOBALSINDEX);
    *traceback = lua_isfunction(L, -1);
    // The value found stays at handlerIndex even when it is not a function, so the positions of
    // the copies never depend on it. Only a function is passed to lua_pcall.
    lua_pushvalue(L, function);
    for (int i = 0; i < numArgs; ++i)
        lua_pushvalue(L, firstArg + i);
    // clean() and handleAssert read this counter to tell that a call is running. lua_pcall returns
    // on error too, so the decrement always follows.
    ++_callFromLua;
    int status = lua_pcall(L, numArgs, numResults, *traceback ? handlerIndex : 0);
    --_callFromLua;
    // With a handler, reporting is the handler's job. Without one, the error value on top is
    // logged and stays there for the caller.
    if (status != 0 && !*traceback) logErrorLine(L);
    return status;
}

void LuaStack::setUnhandledErrorSink(void (*sink)(const char* line)) {
    g_unhandledErrorSink = sink;
}

void LuaStack::reportScriptError(lua_State* L) {
    if (!lua_checkstack(L, 2) || !pushTraceback(L)) {
        logErrorLine(L);
        return;
    }
    // top is the height with the error value still on it. The handler and a copy of the error go
    // above; lua_pcall consumes both, and settop drops whatever error of its own it left.
    const int top = lua_gettop(L) - 1;
    lua_pushvalue(L, -2);
    lua_pcall(L, 1, 0, 0);
    lua_settop(L, top);
}

int LuaStack::callWithTraceback(lua_State* L, int numArgs, int numResults) {
    // Example: height 5 with two arguments puts the function at 3. The handler is pushed at 6 and
    // lua_insert moves it to 3, shifting the function and arguments to 4..6. lua_pcall gets
    // errfunc 3, and afterwards the handler below the results is removed.
    const int function = lua_gettop(L) - numArgs;
    if (!lua_checkstack(L, 1) || !pushTraceback(L)) {
        const int status = lua_pcall(L, numArgs, numResults, 0);
        if (status != 0) logErrorLine(L);
        return status;
    }
    lua_insert(L, function);
    const int status = lua_pcall(L, numArgs, numResults, function);
    lua_remove(L, function);
    return status;
}

int LuaStack::callNativeWithTraceback(lua_State* L, lua_CFunction function, void* data) {
    const int top = lua_gettop(L);
    // Three slots: the C function, its light user data argument, and the handler pushed by
    // callWithTraceback.
    if (!lua_checkstack(L, 3)) return LUA_ERRMEM;
    lua_pushcfunction(L, function);
    lua_pushlightuserdata(L, data);
    const int status = callWithTraceback(L, 1, 0);
    // Drops the results or the error value, so the height is back to where it was.
    lua_settop(L, top);
    return status;
}

bool LuaStack::pushHandlerFunction(int handler) {
    // Pushes two values either way, the mapping table or a nil placeholder and then the function,
    // so callHandler finds the function at a fixed offset.
    if (_functionMappingRef != LUA_NOREF) {
        lua_rawgeti(_state, LUA_REGISTRYINDEX, _functionMappingRef);
        lua_rawgeti(_state, -1, handler);
    } else {
        lua_pushnil(_state);
        toluafix_push_function(_state, handler);
    }
    return lua_isfunction(_state, -1);
}

int LuaStack::executeFunction(int numArgs) {
    if (!_state) return 0;
    if (numArgs < 0) numArgs = 0;
    // Example: height 3 with two arguments gives base 0, the function at 1 and the arguments at
    // 2..3.
    int base = lua_gettop(_state) - numArgs - 1;
    // With too few values or no function below the arguments, whatever is there is dropped without
    // a call.
    if (base < 0 || !lua_isfunction(_state, base + 1)) {
        lua_settop(_state, base < 0 ? 0 : base);
        return 0;
    }
    bool traceback = false;
    // protectedCall works on copies, so the originals stay at base + 1 and up. One settop to base
    // drops them together with the handler and the result.
    int status = protectedCall(base + 1, base + 2, numArgs, 1, &traceback);
    int ret = status == 0 ? resultAsInt(_state, -1) : 0;
    lua_settop(_state, base);
    return ret;
}

int LuaStack::callHandler(int handler, int numArgs, int numResults, int* base) {
    if (numArgs < 0) numArgs = 0;
    *base = lua_gettop(_state) - numArgs;
    // Without a function the arguments go, so the caller's stack is as it was before it pushed them.
    if (*base < 0) {
        *base = 0;
        return -1;
    }
    // Example: height 4 with two arguments gives base 2. The pushed pair lands at 5 and 6, so the
    // function is at base + numArgs + 2 = 6 and the arguments start at base + 1 = 3. On failure
    // the pair is left for the caller's settop.
    if (!pushHandlerFunction(handler)) return -1;
    bool traceback = false;
    return protectedCall(*base + numArgs + 2, *base + 1, numArgs, numResults, &traceback);
}

int LuaStack::executeFunction(int handler, int numArgs, int numResults,
                              const std::function<void(lua_State*, int)>& func) {
    if (!_state) return 0;
    int base = 0;
    // A missing function (-1) and a Lua error (nonzero status) both end here; settop drops the
    // arguments, the pushed pair and any error value.
    if (callHandler(handler, numArgs, numResults, &base) != 0) {
        lua_settop(_state, base);
        return 0;
    }
    // func reads the numResults values on top. It may pop them, since settop(base) restores the
    // height either way.
    if (numResults > 0 && func) func(_state, numResults);
    lua_settop(_state, base);
    // 1 means the call succeeded, including when no results were asked for.
    return 1;
}

// The most frequent way into Lua (every event and callback).
int LuaStack::executeFunctionByHandler(int handler, int numArgs) {
    if (!_state) return 0;
    int base = 0;
    int ret = callHandler(handler, numArgs, 1, &base) == 0 ? resultAsInt(_state, -1) : 0;
    lua_settop(_state, base);
    return ret;
}

bool LuaStack::handleAssert(const char* msg) {
    // luaL_error does not return; it unwinds to the innermost lua_pcall, which a nonzero call
    // depth shows is running. Outside any call, false is returned and nothing is raised.
    if (!_state || _callFromLua == 0) return false;
    luaL_error(_state, "ASSERT FAILED ON LUA EXECUTE: %s", msg ? msg : "unknown");
    return true;
}

void LuaStack::setXXTEAKeyAndSign(const char* key, int keyLen, const char* sign, int signLen) {
    // The old key is dropped first, so an invalid new key or sign leaves decryption off rather
    // than keeping the previous key.
    cleanupXXTEAKeyAndSign();
    if (!key || keyLen <= 0 || !sign || signLen <= 0) return;
    // Both are copied, so the caller's buffers need not outlive this call.
    _xxteaKey = new char[keyLen];
    std::memcpy(_xxteaKey, key, keyLen);
    _xxteaKeyLen = keyLen;
    _xxteaSign = new char[signLen];
    std::memcpy(_xxteaSign, sign, signLen);
    _xxteaSignLen = signLen;
    _xxteaEnabled = true;
}

void LuaStack::cleanupXXTEAKeyAndSign() {
    // delete[] of null does nothing, so this may run before any key is set and again from the
    // destructor.
    delete[] _xxteaKey;
    delete[] _xxteaSign;
    _xxteaKey = nullptr;
    _xxteaSign = nullptr;
    _xxteaKeyLen = 0;
    _xxteaSignLen = 0;
    _xxteaEnabled = false;
}

int registerLuaModules(lua_State* L) {
    using luacore::InstallerSlot;
    // Simple audio and network register only into a proper globals table.
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1)) luacore::runInstallers(L, InstallerSlot::SimpleAudio, InstallerSlot::SimpleAudio);
    lua_pop(L, 1);
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1)) luacore::runInstallers(L, InstallerSlot::Network, InstallerSlot::Network);
    lua_pop(L, 1);
    // The remaining slot range, CocosBuilderGenerated through NavMeshManual, runs without the
    // globals-table check.
    luacore::runInstallers(L, InstallerSlot::CocosBuilderGenerated, InstallerSlot::NavMeshManual);
    return 1;
}

}  // namespace cocos2d
