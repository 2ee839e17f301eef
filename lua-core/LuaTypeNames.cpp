// The two type-name maps.
#include "LuaTypeNames.h"

std::unordered_map<std::string, std::string> luaTypeNames;
std::unordered_map<std::string, std::string> luaTypeCasts;

const char* luaTypeNameForRtti(const char* rttiName, const char* fallback) {
    if (!rttiName || luaTypeNames.empty()) return fallback;
    auto it = luaTypeNames.find(rttiName);
    return it == luaTypeNames.end() ? fallback : it->second.c_str();
}
