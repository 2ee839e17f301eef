// Fuzz target: the gg glue over chosen inputs: chosen ".zare99" content in the device record, decoded as the
// scripts receive it and enciphered as the servers do, and gg.BufToTable with a chosen size, pack and depict.
// Input: a mode byte; even: the file's bytes; odd: [int32 size, little-endian][pack byte] depict '\0' data.
#include "CppLua/BufToTable.h"
#include "CppLua/lua_global_api.h"
#include "MobileManager.h"

#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The settings are not read here (their placeholders only fill fixed fields), so the record's other fields
// carry fixed texts.
void recordMode(lua_State* L, const std::uint8_t* data, std::size_t size) {
    MobileInfo info{};
    info.cbSysType = 3;
    std::memcpy(info.szMobile, "13800000000", 11);
    ApplyVmid(info, data, size);
    const std::string vmid =
        std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 32)).c_str();

    ByteAlignState bali;
    if (!BufToTable(L, reinterpret_cast<const char*>(&info), sizeof info, kMobileInfoDepict, bali))
        __builtin_trap();
    lua_getfield(L, -1, "szVMID");
    lua_getfield(L, -2, "szIMSI");
    lua_getfield(L, -3, "szMobile");
    if (bali.curpos != 130 || vmid != lua_tostring(L, -3) || vmid.substr(0, 16) != lua_tostring(L, -2) ||
        std::string("13800000000") != lua_tostring(L, -1))
        __builtin_trap();
    lua_settop(L, 0);

    const std::uint8_t key[8] = {'Q', 'y', '8', '#', 'f', 'L', '2', 'u'};
    const std::uint8_t iv[8] = {'m', 'e', 's', 'a', '3', '1', '7', '.'};
    std::uint8_t block[kMobileBlockSize];
    EncipherMobileInfo(info, 0xA0DBB427u, key, iv, block);
}

void bufToTableMode(lua_State* L, const std::uint8_t* data, std::size_t size) {
    if (size < 5) return;
    std::int32_t wanted;
    std::memcpy(&wanted, data, 4);
    const int pack = static_cast<std::int8_t>(data[4]);
    data += 5;
    size -= 5;
    const void* zero = std::memchr(data, 0, size);
    const std::size_t depictLength = zero ? static_cast<const std::uint8_t*>(zero) - data : size;
    const std::string depict(reinterpret_cast<const char*>(data), depictLength);
    const std::size_t used = zero ? depictLength + 1 : depictLength;
    const std::string record(reinterpret_cast<const char*>(data + used), size - used);

    lua_getglobal(L, "gg");
    lua_getfield(L, -1, "BufToTable");
    lua_pushlstring(L, record.data(), record.size());
    lua_pushinteger(L, wanted);
    lua_pushlstring(L, depict.data(), depict.size());
    lua_pushinteger(L, pack);
    if (lua_pcall(L, 4, LUA_MULTRET, 0) != 0) __builtin_trap();
    const int results = lua_gettop(L) - 1;
    if (results != 0 && results != 2) __builtin_trap();
    if (results == 2) {
        const lua_Integer consumed = lua_tointeger(L, -1);
        if (!lua_istable(L, -2) || consumed < 0 || consumed > wanted ||
            consumed > static_cast<lua_Integer>(record.size()))
            __builtin_trap();
    }
    lua_settop(L, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static lua_State* L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        luaopen_gg(state);
        lua_settop(state, 0);
        return state;
    }();
    if (data[0] % 2 == 0)
        recordMode(L, data + 1, size - 1);
    else
        bufToTableMode(L, data + 1, size - 1);
    return 0;
}
