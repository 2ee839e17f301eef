// Finding, decrypting and compiling script files: executeScriptFile, the require loader and chunk loading.
#include "LuaStack.h"

#include "LuaLoadBuffer.h"
#include "xxtea.h"

#include "platform/FileUtils.h"

#include <cstring>
#include <memory>
#include <string>

namespace cocos2d {

namespace {

// sizeof counts the terminating NUL, hence the "- 1" when a length is needed.
const char kLuacExt[] = ".luac";
const char kLuaExt[] = ".lua";

// Drops the script extension: at the last ".luac" anywhere in the name, else a trailing ".lua".
std::string cutScriptExtension(const std::string& name) {
    // Since ".luac" is searched anywhere, "a.luac.bak" gives "a". ".lua" is cut only as a suffix:
    // "ui/main.lua" gives "ui/main", and "x.luax" stays as it is.
    size_t pos = name.rfind(kLuacExt);
    if (pos != std::string::npos) return name.substr(0, pos);
    size_t n = sizeof(kLuaExt) - 1;
    if (name.size() >= n && name.compare(name.size() - n, n, kLuaExt) == 0)
        return name.substr(0, name.size() - n);
    return name;
}

}  // namespace

// Both values are adjusted through references. A chunk shorter than three bytes, or one without
// the EF BB BF mark, is left unchanged.
void skipUtf8Bom(const char*& chunk, int& chunkSize) {
    if (chunk && chunkSize >= 3 && static_cast<unsigned char>(chunk[0]) == 0xEF &&
        static_cast<unsigned char>(chunk[1]) == 0xBB && static_cast<unsigned char>(chunk[2]) == 0xBF) {
        chunk += 3;
        chunkSize -= 3;
    }
}

// Pushes either the compiled function or an error message, and returns the Lua load status. A null
// chunk or a negative size is treated as an empty chunk.
int LuaStack::loadChunk(lua_State* L, const char* chunk, int chunkSize, const char* chunkName) {
    if (!chunk || chunkSize < 0) chunkSize = 0;
    // Decryption happens only when it is enabled, the signature is non-empty and the chunk begins
    // with it. The payload after the signature is what gets decrypted.
    if (_xxteaEnabled && _xxteaSignLen > 0 && chunkSize >= _xxteaSignLen &&
        std::memcmp(chunk, _xxteaSign, static_cast<size_t>(_xxteaSignLen)) == 0) {
        int32_t plainLength = 0;
        // The buffer is freed on return. The load reads the text during the call, so it is no
        // longer needed afterwards.
        std::unique_ptr<unsigned char[]> plain(xxteaDecrypt(
            reinterpret_cast<const unsigned char*>(chunk) + _xxteaSignLen, chunkSize - _xxteaSignLen,
            reinterpret_cast<const unsigned char*>(_xxteaKey), _xxteaKeyLen, &plainLength));
        // A failed decryption pushes a message and returns LUA_ERRSYNTAX, so callers handle it
        // exactly like a syntax error.
        if (!plain) {
            lua_pushfstring(L, "%s: encrypted chunk cannot be decrypted", chunkName ? chunkName : "?");
            return LUA_ERRSYNTAX;
        }
        const char* text = reinterpret_cast<const char*>(plain.get());
        int size = plainLength;
        skipUtf8Bom(text, size);
        return luaL_loadbufferen(L, text, static_cast<size_t>(size), chunkName);
    }
    // An empty literal replaces a null chunk, so the loader always receives a valid pointer; the
    // size is already 0 in that case.
    const char* text = chunk ? chunk : "";
    skipUtf8Bom(text, chunkSize);
    return luaL_loadbuffer(L, text, static_cast<size_t>(chunkSize), chunkName);
}

// ".luac" is preferred over ".lua": "main.lua" tries "main.luac" first, then "main.lua". If
// neither exists, the bare name "main" is passed on to the path lookup. Returns 0 when there is no
// state, no data, or the load fails.
int LuaStack::executeScriptFile(const char* filename) {
    if (!_state || !filename) return 0;
    FileUtils* utils = FileUtils::getInstance();
    std::string name = cutScriptExtension(filename);
    std::string luac = name + kLuacExt;
    std::string lua = name + kLuaExt;
    if (utils->isFileExist(luac))
        name = luac;
    else if (utils->isFileExist(lua))
        name = lua;

    std::string fullPath = utils->fullPathForFilename(name);
    Data data = utils->getDataFromFile(fullPath);
    if (data.isNull()) return 0;
    // The top is saved so that the error message pushed by a failed load can be popped.
    int top = lua_gettop(_state);
    if (loadChunk(_state, reinterpret_cast<const char*>(data.getBytes()), static_cast<int>(data.getSize()),
                  fullPath.c_str()) != 0) {
        lua_settop(_state, top);
        return 0;
    }
    return executeFunction(0);
}

// A loader for require. Dots become slashes after the extension is cut, so "ui.main.lua" becomes
// "ui/main".
int luaFileLoader(lua_State* L) {
    size_t nameLength = 0;
    const char* moduleName = luaL_checklstring(L, 1, &nameLength);
    std::string name = cutScriptExtension(std::string(moduleName, nameLength));
    for (char& c : name)
        if (c == '.') c = '/';

    // Both package and package.path are popped once the path is copied. A missing path gives an
    // empty search, and the function returns 0.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    size_t pathLength = 0;
    const char* pathText = lua_tolstring(L, -1, &pathLength);
    std::string searchPath = pathText ? std::string(pathText, pathLength) : std::string();
    lua_pop(L, 2);

    FileUtils* utils = FileUtils::getInstance();
    std::string chunkName;
    Data data;
    size_t begin = 0;
    // For each ";"-separated entry, a leading "./" is dropped and the text before "?.lua" is used
    // as a prefix. For example, "src/?.lua" with "ui/main" tries "src/ui/main.luac" and then
    // "src/ui/main.lua". The first existing file ends the search.
    while (begin < searchPath.size()) {
        size_t end = searchPath.find(';', begin);
        if (end == std::string::npos) end = searchPath.size();
        std::string entry = searchPath.substr(begin, end - begin);
        begin = end + 1;
        if (entry.compare(0, 2, "./") == 0) entry.erase(0, 2);
        size_t mark = entry.find("?.lua");
        std::string prefix = mark == std::string::npos ? entry : entry.substr(0, mark);
        for (const char* ext : {kLuacExt, kLuaExt}) {
            std::string candidate = prefix + name + ext;
            if (utils->isFileExist(candidate)) {
                chunkName = candidate;
                data = utils->getDataFromFile(candidate);
                break;
            }
        }
        if (!chunkName.empty()) break;
    }

    // No results are returned when no file is found, its data is null, or no LuaStack belongs to
    // this state.
    if (chunkName.empty() || data.isNull()) return 0;
    LuaStack* stack = LuaStack::fromState(L);
    if (!stack) return 0;
    // The compiled chunk, or the load's error message, is the loader's answer to require.
    stack->loadChunk(L, reinterpret_cast<const char*>(data.getBytes()), static_cast<int>(data.getSize()),
                     chunkName.c_str());
    return 1;
}

}  // namespace cocos2d
