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

const char* LuaTypeNameMap::lookup(const char* rttiName, const char* fallback) {
    if (!rttiName || _names.empty()) return fallback;
    // Type names of one class share one address; the low bits of an address are alignment, not identity.
    const auto address = reinterpret_cast<std::uintptr_t>(rttiName);
    Memo& memo = _memo[(address >> 3 ^ address >> 9) % kMemoSlots];
    if (memo.rttiName != rttiName || memo.generation != _generation) {
        auto it = _names.find(rttiName);
        memo.rttiName = rttiName;
        memo.luaName = it == _names.end() ? nullptr : &it->second;
        memo.generation = _generation;
    }
    return memo.luaName ? memo.luaName->c_str() : fallback;
}
