// Fuzz target: a fuzzer-chosen depict text, custom type and record decoded into a Lua table.
// Input: [pack byte] depict '\0' custom-type depict '\0' record bytes.
#include "CppLua/BufToTable.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Splits off the text up to the next zero byte (or the end).
std::string takeText(const std::uint8_t*& data, std::size_t& size) {
    const void* zero = std::memchr(data, 0, size);
    const std::size_t len = zero ? static_cast<const std::uint8_t*>(zero) - data : size;
    std::string text(reinterpret_cast<const char*>(data), len);
    const std::size_t used = zero ? len + 1 : len;
    data += used;
    size -= used;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int pack = static_cast<std::int8_t>(data[0]) % 17;
    ++data;
    --size;
    const std::string depict = takeText(data, size);
    const std::string custom = takeText(data, size);

    lua_State* L = luaL_newstate();
    if (!L) return 0;
    // The fuzzer's own type, a self-referencing one, an empty one and one behind a dotted path in a types
    // table.
    lua_pushlstring(L, custom.data(), custom.size());
    lua_setglobal(L, "C");
    lua_pushstring(L, "-- MaxAlignment = 4\nint v\nNode next\n");
    lua_setglobal(L, "Node");
    lua_pushstring(L, "-- MaxAlignment = 1\n");
    lua_setglobal(L, "Empty");
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "-- MaxAlignment = 8\nbyte tag\ndouble v\nC c\n");
    lua_setfield(L, -2, "Pair");
    lua_setfield(L, -2, "P");
    const int types = lua_gettop(L);

    ByteAlignState bali;
    bali.pack = pack;
    BufToTable(L, reinterpret_cast<const char*>(data), static_cast<std::int64_t>(size), depict, bali, types);
    if (lua_gettop(L) != types + 1 || !lua_istable(L, -1)) __builtin_trap();
    lua_close(L);
    return 0;
}
