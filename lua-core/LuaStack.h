// One Lua state with its loaders, the script key and sign, value pushes and protected calls by handler id.
#pragma once

#include "LuaValue.h"
#include "base/Ref.h"

#include <lua.hpp>

#include <cstdint>
#include <functional>

namespace cocos2d {

class __Array;
class Data;
class ZipFile;

class LuaStack : public Ref {
public:
    // A prepared stack (init has run), autoreleased; the caller retains it.
    static LuaStack* create();
    // Wraps a state made elsewhere without preparing it; the state stays its maker's to close.
    static LuaStack* attach(lua_State* L);

    ~LuaStack() override;

    // The LuaStack that prepared or wraps a state, or null.
    static LuaStack* fromState(lua_State* L);

    lua_State* getLuaState() const { return _state; }

    virtual void addSearchPath(const char* path);
    virtual void addLuaLoader(lua_CFunction func);
    virtual int reload(const char* moduleFileName);
    virtual void removeObjectReference(Ref* object);
    virtual void removeScriptHandler(int handler);
    virtual int copyScriptHandler(int handler);
    virtual int executeString(const char* codes);
    virtual int executeScriptFile(const char* filename);
    virtual int executeGlobalFunction(const char* functionName);
    virtual void clean();
    virtual void pushInt(int intValue);
    virtual void pushFloat(float floatValue);
    virtual void pushLong(long longValue);
    virtual void pushBoolean(bool boolValue);
    virtual void pushString(const char* stringValue, int length);
    virtual void pushString(const char* stringValue);
    virtual void pushNil();
    virtual void pushObject(Ref* objectValue, const char* typeName);
    virtual void pushLuaValue(const LuaValue& value);
    virtual void pushLuaValueDict(const LuaValueDict& dict);
    virtual void pushLuaValueArray(const LuaValueArray& array);
    virtual bool pushFunctionByHandler(int handler);
    // Calls the function below the n arguments on top; its one result as an int (numbers truncated, booleans
    // 1/0, anything else 0). The function and arguments are gone afterwards, whatever happened.
    virtual int executeFunction(int numArgs);
    // Calls the handler's function with the n arguments on top for r results, which the reader takes and
    // pops. 0 when there is no function or the call failed, else 1. Restores the height found below the
    // arguments.
    virtual int executeFunction(int handler, int numArgs, int numResults,
                                const std::function<void(lua_State*, int)>& func);
    // Pushes the handler's function, calls it with the n arguments on top; the arguments are consumed and the
    // height below them restored. A handler without function gives 0.
    virtual int executeFunctionByHandler(int handler, int numArgs);
    virtual int executeFunctionToArray(int handler, int numArgs, int numResults, __Array* resultArray);
    virtual bool handleAssert(const char* msg);
    virtual void setXXTEAKeyAndSign(const char* key, int keyLen, const char* sign, int signLen);
    virtual void cleanupXXTEAKeyAndSign();

    // The names the rest of the system also uses for the key and sign.
    void setXxteaKeyAndSign(const char* key, int keyLen, const char* sign, int signLen) {
        setXXTEAKeyAndSign(key, keyLen, sign, signLen);
    }
    void clearXxteaKeyAndSign() { cleanupXXTEAKeyAndSign(); }
    bool isXxteaEnabled() const { return _xxteaEnabled; }

    // 0 and the compiled chunk pushed, or the loader's error status with its message pushed. A chunk that
    // starts with the sign is decrypted first (when a key is set); a UTF-8 byte-order mark is skipped.
    int loadChunk(lua_State* L, const char* chunk, int chunkSize, const char* chunkName);

    // Preloads every ".lua"/".luac" entry of a zip bundle (decrypted first when it carries the sign) into
    // package.preload under its dotted name.
    bool loadChunksFromZip(const char* zipFilePath);
    // The archive in the bytes, decrypted when they carry the sign; null when it is no readable archive.
    ZipFile* openZip(const Data& data);

    // Protected calls of this stack still running.
    int getCallDepth() const { return _callFromLua; }

    // A script error that no __G__TRACKBACK__ saw is logged as one line, "[LUA ERROR] " and the message; the
    // sink (null: none) gets the same line. Main thread only.
    static void setUnhandledErrorSink(void (*sink)(const char* line));
    // Reports the error value on top of L (left there) that no message handler saw, such as the message of a
    // chunk that does not compile: the scripts' __G__TRACKBACK__ is called with it when they define one (its
    // own errors are dropped), else it is logged as that line.
    static void reportScriptError(lua_State* L);
    // lua_pcall of the function below the numArgs values on top, with the scripts' __G__TRACKBACK__ as the
    // message handler when they define one, as every call through the stack has it; without one a failure
    // is logged as that line. The lua_pcall status, with the results or the error value on top as lua_pcall
    // leaves them.
    static int callWithTraceback(lua_State* L, int numArgs, int numResults);
    // Runs function(L) with `data` as its one argument (a light user data) as callWithTraceback runs a call:
    // an error raised anywhere inside it, looking up globals included, reaches the scripts' handler or the
    // line. Leaves the stack as it found it; the lua_pcall status.
    static int callNativeWithTraceback(lua_State* L, lua_CFunction function, void* data);

protected:
    LuaStack() = default;
    bool init();
    bool initWithLuaState(lua_State* L);

    lua_State* _state = nullptr;
    bool _ownsState = false;
    int _callFromLua = 0;
    bool _xxteaEnabled = false;
    char* _xxteaKey = nullptr;
    int _xxteaKeyLen = 0;
    char* _xxteaSign = nullptr;
    int _xxteaSignLen = 0;
    // Registry references taken once per state, so a call by handler id interns no string and looks up no
    // table by name: the function table and the name "__G__TRACKBACK__".
    int _functionMappingRef = LUA_NOREF;
    int _tracebackNameRef = LUA_NOREF;

private:
    void cacheRegistryRefs();
    // The protected call shared by every way into Lua: pushes __G__TRACKBACK__ (used as the message handler
    // when it is a function), a copy of the function at `function` and copies of the numArgs values from
    // `firstArg` on, and calls; the results (or the error value) end up on top. The caller restores its
    // height. Returns the lua_pcall status; *traceback tells whether a message handler was used.
    int protectedCall(int function, int firstArg, int numArgs, int numResults, bool* traceback);
    // Pushes two values, the function kept under the handler id on top; false when the id holds none.
    bool pushHandlerFunction(int handler);
    // Calls the handler's function with the numArgs values on top; *base is the height below them, which the
    // caller restores. The lua_pcall status, or -1 when there is no function to call.
    int callHandler(int handler, int numArgs, int numResults, int* base);
    void pushLuaValueDepth(const LuaValue& value, int depth);
    void pushLuaValueDictDepth(const LuaValueDict& dict, int depth);
    void pushLuaValueArrayDepth(const LuaValueArray& array, int depth);
};

// Registers the extension modules (after the key and sign are set); 1.
int registerLuaModules(lua_State* L);

// The require loader: finds a module along package.path (".luac" before ".lua"), through the file utilities.
int luaFileLoader(lua_State* L);

// Moves a chunk past a leading UTF-8 byte-order mark.
void skipUtf8Bom(const char*& chunk, int& chunkSize);

int preloadChunksFromZip(lua_State* L);

}  // namespace cocos2d
