// Preloading every script of a zip bundle (plain or encrypted) into package.preload.
#include "LuaStack.h"

#include "xxtea.h"

#include "base/ZipUtils.h"
#include "platform/FileUtils.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace cocos2d {

namespace {

// "a/b.lua" -> "a.b": the extension goes when it is ".lua" or ".luac", separators become dots.
std::string moduleNameOf(std::string name) {
    // rfind takes the last dot. For example, "ui/main.lua" becomes "ui/main" and then "ui.main".
    // For "a.b/c" the suffix is ".b/c", so nothing is erased and the result is "a.b.c".
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        std::string ext = name.substr(dot);
        if (ext == ".lua" || ext == ".luac") name.erase(dot);
    }
    for (char& c : name)
        if (c == '/' || c == '\\') c = '.';
    return name;
}

}  // namespace

int preloadChunksFromZip(lua_State* L) {
    // With no arguments, nothing is pushed. loadChunksFromZip then sees the stack top unchanged
    // and reports false.
    if (lua_gettop(L) < 1) return 0;
    size_t len = 0;
    // The topmost value is taken as the path. A value that lua_tolstring cannot convert gives
    // null, which becomes an empty path.
    const char* path = lua_tolstring(L, -1, &len);
    std::string zipPath = path ? std::string(path, len) : std::string();
    // Only the path is taken off: the caller's own values stay where they are.
    lua_pop(L, 1);

    LuaStack* stack = LuaStack::fromState(L);
    FileUtils* utils = FileUtils::getInstance();
    Data data = utils->getDataFromFile(utils->fullPathForFilename(zipPath));
    std::unique_ptr<ZipFile> zip;
    // openZip is only tried when the file could be read and the state has a LuaStack. Otherwise
    // zip stays empty and false is pushed.
    if (!data.isNull() && stack) zip.reset(stack->openZip(data));
    if (!zip) {
        lua_pushboolean(L, 0);
        return 1;
    }

    // The stack now holds package with package.preload above it. Each exit path below pops both.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 2);
        lua_pushboolean(L, 0);
        return 1;
    }
    // Iteration stops at the first empty name returned by the zip.
    for (std::string entry = zip->getFirstFilename(); !entry.empty(); entry = zip->getNextFilename()) {
        ssize_t size = 0;
        unsigned char* bytes = zip->getFileData(entry, &size);
        if (!bytes) continue;
        std::string module = moduleNameOf(entry);
        // On success, lua_setfield stores the chunk on top into preload (at -2) under the module
        // name and pops it. The else branch pops the one value left on failure.
        if (stack->loadChunk(L, reinterpret_cast<const char*>(bytes), static_cast<int>(size),
                             module.c_str()) == 0)
            lua_setfield(L, -2, module.c_str());
        else
            lua_pop(L, 1);
        // The entry bytes are released with std::free, once per entry, after the chunk is loaded.
        std::free(bytes);
    }
    lua_pop(L, 2);
    lua_pushboolean(L, 1);
    return 1;
}

ZipFile* LuaStack::openZip(const Data& data) {
    const unsigned char* bytes = data.getBytes();
    ssize_t size = data.getSize();
    // The data is treated as encrypted only when all four conditions hold. Otherwise it is handed
    // over as a plain zip.
    if (_xxteaEnabled && _xxteaSignLen > 0 && size >= _xxteaSignLen &&
        std::memcmp(bytes, _xxteaSign, static_cast<size_t>(_xxteaSignLen)) == 0) {
        int32_t plainLength = 0;
        std::unique_ptr<unsigned char[]> plain(
            xxteaDecrypt(bytes + _xxteaSignLen, static_cast<int32_t>(size - _xxteaSignLen),
                         reinterpret_cast<const unsigned char*>(_xxteaKey), _xxteaKeyLen, &plainLength));
        // If decryption fails, null is returned, so preloadChunksFromZip pushes false.
        if (!plain) return nullptr;
        return ZipFile::createWithBuffer(plain.get(), static_cast<unsigned long>(plainLength));
    }
    return ZipFile::createWithBuffer(bytes, static_cast<unsigned long>(size));
}

bool LuaStack::loadChunksFromZip(const char* zipFilePath) {
    if (!_state || !zipFilePath) return false;
    int top = lua_gettop(_state);
    lua_pushstring(_state, zipFilePath);
    preloadChunksFromZip(_state);
    // The call succeeds only if a result was pushed and it is true. settop restores the caller's
    // stack in every case.
    bool ok = lua_gettop(_state) > top && lua_toboolean(_state, -1);
    lua_settop(_state, top);
    return ok;
}

}  // namespace cocos2d
