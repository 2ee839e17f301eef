// The maps from native class names to Lua class names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>

// Run-time class name (typeid(T).name()) -> Lua class name, with a memo of recent look-ups keyed by the
// address of the run-time name: an object push asks for its class on every call, and building, hashing and
// comparing a key string costs more than the rest of a push of a known object. Every change goes through
// operator[] or clear(), which retire the memo, so it never answers from an older content. Main thread only,
// as Lua is.
class LuaTypeNameMap {
public:
    // The entry for a run-time class name, made empty when missing; its text may be changed through the
    // result.
    std::string& operator[](const std::string& rttiName);
    void clear();

    // The Lua class registered for a run-time class name, or the fallback when there is none. The memo's
    // answer inline, the map's out of line.
    const char* lookup(const char* rttiName, const char* fallback) {
        if (!rttiName) return fallback;
        const Memo& memo = _memo[slot(rttiName)];
        if (memo.rttiName != rttiName || memo.generation != _generation) return remember(rttiName, fallback);
        return memo.luaName ? memo.luaName->c_str() : fallback;
    }

private:
    struct Memo {
        const char* rttiName = nullptr;
        const std::string* luaName = nullptr;  // null: no entry, the caller's fallback applies
        std::uint32_t generation = 0;
    };
    static constexpr std::size_t kMemoSlots = 64;

    // Type names of one class share one address; the low bits of an address are alignment, not identity.
    static std::size_t slot(const char* rttiName) {
        const auto address = reinterpret_cast<std::uintptr_t>(rttiName);
        return (address >> 3 ^ address >> 9) % kMemoSlots;
    }
    // Looks the name up in the map, memoises the answer and gives it.
    const char* remember(const char* rttiName, const char* fallback);

    std::unordered_map<std::string, std::string> _names;
    Memo _memo[kMemoSlots];
    std::uint32_t _generation = 1;  // memo slots of another generation are empty
};

// Emptied at every Lua start; the class registrations of that start fill it again, so it always describes the
// current Lua state.
extern LuaTypeNameMap luaTypeNames;
// Short native class name ("Sprite") -> Lua class name. Kept across Lua restarts.
extern std::unordered_map<std::string, std::string> luaTypeCasts;

// The Lua class registered for a run-time class name, or the fallback when there is none.
inline const char* luaTypeNameForRtti(const char* rttiName, const char* fallback) {
    return luaTypeNames.lookup(rttiName, fallback);
}

// Null for a null object; otherwise the Lua class of the object's run-time class, or the fallback.
template <class T>
const char* luaTypeNameOf(T* object, const char* fallback) {
    if (!object) return nullptr;
    return luaTypeNameForRtti(typeid(*object).name(), fallback);
}
