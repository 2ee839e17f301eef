// The maps from native class names to Lua class names.
#pragma once

#include <string>
#include <typeinfo>
#include <unordered_map>

// Run-time class name (typeid(T).name()) -> Lua class name. Emptied at every Lua start; the class
// registrations of that start fill it again, so it always describes the current Lua state.
extern std::unordered_map<std::string, std::string> luaTypeNames;
// Short native class name ("Sprite") -> Lua class name. Kept across Lua restarts.
extern std::unordered_map<std::string, std::string> luaTypeCasts;

// The Lua class registered for a run-time class name, or the fallback when there is none.
const char* luaTypeNameForRtti(const char* rttiName, const char* fallback);

// Null for a null object; otherwise the Lua class of the object's run-time class, or the fallback.
template <class T>
const char* luaTypeNameOf(T* object, const char* fallback) {
    if (!object) return nullptr;
    return luaTypeNameForRtti(typeid(*object).name(), fallback);
}
