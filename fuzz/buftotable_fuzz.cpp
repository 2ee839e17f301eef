// Fuzz target: a fuzzer-chosen depict text, custom type and record decoded into a Lua table.
// Input: [pack byte] depict '\0' custom-type depict '\0' record bytes.
#include "CppLua/BufToTable.h"

#include "fuzz_marshal_input.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MarshalInput input;
    if (!takeMarshalInput(data, size, input)) return 0;
    const int pack = input.pack;
    const std::string& depict = input.depict;

    lua_State* L = luaL_newstate();
    if (!L) return 0;
    // The fuzzer's own type, a self-referencing one, an empty one and one behind a dotted path in a types
    // table.
    setMarshalTypes(L, input.custom);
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
