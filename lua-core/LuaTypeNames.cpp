// The two type-name maps and the memo of run-time class look-ups.
#include "LuaTypeNames.h"

LuaTypeNameMap luaTypeNames;
std::unordered_map<std::string, std::string> luaTypeCasts;

std::string& LuaTypeNameMap::operator[](const std::string& rttiName) {
    // The caller may write through the result later: an absent name memoised before must not stay absent.
    ++_generation;
    return _names[rttiName];
}

void LuaTypeNameMap::clear() {
    ++_generation;
    _names.clear();
}

const char* LuaTypeNameMap::remember(const char* rttiName, const char* fallback) {
    Memo& memo = _memo[slot(rttiName)];
    auto it = _names.find(rttiName);
    memo.rttiName = rttiName;
    memo.luaName = it == _names.end() ? nullptr : &it->second;
    memo.generation = _generation;
    return memo.luaName ? memo.luaName->c_str() : fallback;
}
