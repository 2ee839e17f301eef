// What both marshalling fuzz targets take from an input first, and the record types both put in Lua.
// Input prefix: [pack byte] depict '\0' custom-type depict '\0'; the rest is the target's own.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Splits off the text up to the next zero byte (or the end).
inline std::string takeText(const std::uint8_t*& data, std::size_t& size) {
    const void* zero = std::memchr(data, 0, size);
    const std::size_t len = zero ? static_cast<const std::uint8_t*>(zero) - data : size;
    std::string text(reinterpret_cast<const char*>(data), len);
    const std::size_t used = zero ? len + 1 : len;
    data += used;
    size -= used;
    return text;
}

struct MarshalInput {
    int pack = 0;
    std::string depict;
    std::string custom;
};

// False when the input is too short to hold the pack byte.
inline bool takeMarshalInput(const std::uint8_t*& data, std::size_t& size, MarshalInput& out) {
    if (size < 1) return false;
    out.pack = static_cast<std::int8_t>(data[0]) % 17;
    ++data;
    --size;
    out.depict = takeText(data, size);
    out.custom = takeText(data, size);
    return true;
}

// The fuzzer's own type "C", a self-referencing "Node" and an "Empty" one, as globals.
inline void setMarshalTypes(lua_State* L, const std::string& custom) {
    lua_pushlstring(L, custom.data(), custom.size());
    lua_setglobal(L, "C");
    lua_pushstring(L, "-- MaxAlignment = 4\nint v\nNode next\n");
    lua_setglobal(L, "Node");
    lua_pushstring(L, "-- MaxAlignment = 1\n");
    lua_setglobal(L, "Empty");
}
