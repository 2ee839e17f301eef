// Fuzz target: a fuzzer-chosen depict text and custom type, and a Lua table built from fuzzer bytes, encoded.
// Input: [pack byte] depict '\0' custom-type depict '\0' table program (see buildTable).
#include "CppLua/TableToBuf.h"
#include "Socket/Packet.h"

#include "fuzz_marshal_input.h"

#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Field names the seeds' depict texts use.
const char* const kNames[] = {"a", "b", "c", "d", "s", "n", "v", "x", "y", "next", "p", "tag", "e", "w"};
constexpr int kMaxValues = 64;

// A small stack machine: each byte is an operation on a stack of values whose bottom is the root table.
void buildTable(lua_State* L, const std::uint8_t* p, std::size_t size) {
    // The C API does not grow the stack by itself.
    if (!lua_checkstack(L, kMaxValues + 8)) return;
    lua_newtable(L);
    const int root = lua_gettop(L);
    auto next = [&]() -> std::uint8_t {
        if (size == 0) return 0;
        --size;
        return *p++;
    };
    for (int steps = 0; size > 0 && steps < 4096; ++steps) {
        const int height = lua_gettop(L) - root;
        switch (next() % 9) {
            case 0:
                if (height < kMaxValues) lua_pushinteger(L, static_cast<int>(next()) - 128);
                break;
            case 1: {
                double d = 0;
                std::uint8_t raw[8];
                for (auto& b : raw)
                    b = next();
                std::memcpy(&d, raw, sizeof d);
                if (height < kMaxValues) lua_pushnumber(L, d);
                break;
            }
            case 2: {
                const std::size_t len = std::min<std::size_t>(next(), size);
                if (height < kMaxValues) lua_pushlstring(L, reinterpret_cast<const char*>(p), len);
                p += len;
                size -= len;
                break;
            }
            case 3:
                if (height < kMaxValues) lua_pushboolean(L, next() & 1);
                break;
            case 4:
                if (height < kMaxValues) lua_newtable(L);
                break;
            case 5: {  // t.name = value, t being the value below the top (or the root)
                const char* name = kNames[next() % (sizeof kNames / sizeof kNames[0])];
                if (height >= 1) {
                    const int target = height >= 2 ? lua_gettop(L) - 1 : root;
                    if (lua_istable(L, target)) {
                        lua_setfield(L, target, name);
                    } else {
                        lua_pop(L, 1);
                    }
                }
                break;
            }
            case 6: {  // t[#t + 1] = value
                if (height >= 2 && lua_istable(L, -2)) {
                    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
                } else if (height >= 1) {
                    lua_pop(L, 1);
                }
                break;
            }
            case 7:  // a cycle: the root itself, or the value below the top
                if (height < kMaxValues) lua_pushvalue(L, (next() & 1) || height == 0 ? root : -1);
                break;
            case 8:
                if (height >= 1) lua_pop(L, 1);
                break;
        }
    }
    lua_settop(L, root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MarshalInput input;
    if (!takeMarshalInput(data, size, input)) return 0;
    const int pack = input.pack;
    const std::string& depict = input.depict;

    lua_State* L = luaL_newstate();
    if (!L) return 0;
    setMarshalTypes(L, input.custom);
    buildTable(L, data, size);
    const int table = lua_gettop(L);
    if (table == 0) {
        lua_close(L);
        return 0;
    }

    constexpr int kRoom = static_cast<int>(SOCKET_RECORD_BUFFER);
    char buf[kRoom + 8] = {};
    ByteAlignState bali;
    bali.pack = pack;
    std::string raiseText;
    TableToBuf(L, table, buf, kRoom, depict, bali, 0, &raiseText);
    if (lua_gettop(L) != table || bali.curpos < 0 || bali.curpos > kRoom) __builtin_trap();
    for (int i = kRoom; i < kRoom + 8; ++i) {
        if (buf[i] != 0) __builtin_trap();
    }
    lua_close(L);
    return 0;
}
