// Containers between Lua and native values: plain vectors and maps, the Value family, __Array and
// __Dictionary, and packs of variadic arguments. Nested tables are followed to a fixed depth; a deeper or
// cyclic table makes the read fail instead of exhausting the stacks.
#pragma once

#include "LuaBasicConversions.h"

#include "base/Value.h"
#include "base/Vector.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class __Array;
class __Dictionary;
}  // namespace cocos2d

bool luaToFloatVector(lua_State* L, int lo, std::vector<float>* out);
bool luaToIntVector(lua_State* L, int lo, std::vector<int>* out);
bool luaToUshortVector(lua_State* L, int lo, std::vector<unsigned short>* out);
bool luaToStringVector(lua_State* L, int lo, std::vector<std::string>* out);
bool luaToVec2Vector(lua_State* L, int lo, std::vector<cocos2d::Vec2>* out);
bool luaToVec3Vector(lua_State* L, int lo, std::vector<cocos2d::Vec3>* out);
bool luaToV3F_C4B_T2FVector(lua_State* L, int lo, std::vector<cocos2d::V3F_C4B_T2F>* out);
// A new array (delete[]) of the points and its count; an empty table leaves both outputs unchanged.
bool luaToVec2Array(lua_State* L, int lo, cocos2d::Vec2** points, int* count);
bool luaToStringStringMap(lua_State* L, int lo, std::map<std::string, std::string>* out);

bool luaToValue(lua_State* L, int lo, cocos2d::Value* out);
bool luaToValueMap(lua_State* L, int lo, cocos2d::ValueMap* out);
bool luaToValueMapIntKey(lua_State* L, int lo, cocos2d::ValueMapIntKey* out);
bool luaToValueVector(lua_State* L, int lo, cocos2d::ValueVector* out);
bool luaArgsToValueVector(lua_State* L, int argc, cocos2d::ValueVector* out);

void valueToLua(lua_State* L, const cocos2d::Value& value);
void valueMapToLua(lua_State* L, const cocos2d::ValueMap& map);
void valueMapIntKeyToLua(lua_State* L, const cocos2d::ValueMapIntKey& map);
void valueVectorToLua(lua_State* L, const cocos2d::ValueVector& vector);
void floatVectorToLua(lua_State* L, const std::vector<float>& v);
void intVectorToLua(lua_State* L, const std::vector<int>& v);
void stringVectorToLua(lua_State* L, const std::vector<std::string>& v);
void ushortVectorToLua(lua_State* L, const std::vector<unsigned short>& v);
void vec2ArrayToLua(lua_State* L, const cocos2d::Vec2* points, int count);
void vec3VectorToLua(lua_State* L, const std::vector<cocos2d::Vec3>& v);
void stringStringMapToLua(lua_State* L, const std::map<std::string, std::string>& map);

bool luaToArray(lua_State* L, int lo, cocos2d::__Array** out);
// A table without a text key gives true and a null dictionary: callers test it.
bool luaToDictionary(lua_State* L, int lo, cocos2d::__Dictionary** out);
bool luaArgsToArray(lua_State* L, int argc, cocos2d::__Array** out);
bool luaArgsToRefVector(lua_State* L, int argc, cocos2d::Vector<cocos2d::Ref*>* out);
void arrayToLua(lua_State* L, cocos2d::__Array* array);
void dictionaryToLua(lua_State* L, cocos2d::__Dictionary* dict);
