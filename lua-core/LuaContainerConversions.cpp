// Container conversions; every recursive one carries its depth and checks the Lua stack per level.
#include "LuaContainerConversions.h"

#include "LuaLimits.h"
#include "LuaNumbers.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace cocos2d;

namespace {

int absIndex(lua_State* L, int lo) {
    return lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
}

bool isTableArg(lua_State* L, int lo) {
    return L && lua_gettop(L) >= (lo < 0 ? -lo : lo) && lua_istable(L, lo);
}

// Room for one more level of nesting.
bool canDescend(lua_State* L, int depth) {
    return depth < luacore::kMaxConversionDepth && lua_checkstack(L, luacore::kStackSlotsPerLevel);
}

// How many entries the table holds, counting no further than `limit`: the walk costs no more than the
// smaller of the two.
size_t heldEntries(lua_State* L, int t, size_t limit) {
    size_t entries = 0;
    lua_pushnil(L);
    while (entries < limit && lua_next(L, t) != 0) {
        ++entries;
        lua_pop(L, 1);
    }
    if (entries == limit) lua_pop(L, 1);  // the walk's last key, or the nil it began with
    return entries;
}

// The length of a table, and whether the table holds at least that many entries. A sparse table's length
// can be far beyond what it holds (the keys 1, 2, 4, ... 2^29 give 2^29), so nothing may be sized by the
// length of a table that is not backed.
struct Sequence {
    size_t length;
    bool backed;
};

Sequence sequenceOf(lua_State* L, int t) {
    const size_t n = lua_objlen(L, t);
    return {n, heldEntries(L, t, n) >= n};
}

// Visits entries 1..n in order (metatables apply), each pushed on top while `visit` runs; `visit` false
// stops the walk.
template <class F>
bool visitEveryIndex(lua_State* L, int t, size_t n, F&& visit) {
    for (size_t i = 1; i <= n; ++i) {
        lua_pushinteger(L, static_cast<lua_Integer>(i));
        lua_gettable(L, t);
        bool go = visit(static_cast<int>(i));
        lua_pop(L, 1);
        if (!go) return false;
    }
    return true;
}

// Visits entries 1..#t in order, each pushed on top while `visit` runs; `visit` false stops the walk. The
// holes of a table that is not backed are skipped rather than walked one by one, so it costs only what it
// holds; every reader skips a nil entry anyway (a metatable is not asked to fill a hole of such a table).
template <class F>
bool forEachEntry(lua_State* L, int t, const Sequence& sequence, F&& visit) {
    if (sequence.backed) return visitEveryIndex(L, t, sequence.length, visit);
    std::vector<size_t> keys;
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) != LUA_TNUMBER) continue;
        const lua_Number k = lua_tonumber(L, -1);
        if (k >= 1 && k <= static_cast<lua_Number>(sequence.length) && k == std::floor(k))
            keys.push_back(static_cast<size_t>(k));
    }
    std::sort(keys.begin(), keys.end());
    for (size_t key : keys) {
        lua_pushnumber(L, static_cast<lua_Number>(key));
        lua_rawget(L, t);
        bool go = visit(static_cast<int>(key));
        lua_pop(L, 1);
        if (!go) return false;
    }
    return true;
}

template <class F>
bool forEachEntry(lua_State* L, int t, F&& visit) {
    return forEachEntry(L, t, sequenceOf(L, t), visit);
}

std::string textOf(lua_State* L, int index) {
    lua_pushvalue(L, index);  // converting a copy keeps a lua_next walk intact
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    std::string out(s ? s : "", s ? len : 0);
    lua_pop(L, 1);
    return out;
}

bool readsAsArray(lua_State* L, int t) {
    lua_rawgeti(L, t, 1);
    bool array = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return array;
}

// How one family of native values is made from the Lua values it has a counterpart for; a null Value or a
// null object stands for a value the family skips.
template <class T>
struct Family {
    T (*object)(lua_State* L);  // a user data on top
    T (*text)(std::string s);
    T (*boolean)(bool b);
    T (*number)(lua_Number n);
    // A nested table read as an array or as a map; false when it is too deep.
    bool (*array)(lua_State* L, int t, T* out, int depth);
    bool (*map)(lua_State* L, int t, T* out, int depth);
};

bool holds(const Value& value) {
    return !value.isNull();
}

bool holds(const Ref* object) {
    return object != nullptr;
}

// Reads the Lua value on top into *out (nothing for a type the family skips); false only when a nested table
// is too deep.
template <class T>
bool readOnTop(lua_State* L, const Family<T>& family, T* out, int depth) {
    *out = T();
    switch (lua_type(L, -1)) {
        case LUA_TUSERDATA:
            *out = family.object(L);
            return true;
        case LUA_TTABLE: {
            if (!canDescend(L, depth)) return false;
            const int t = lua_gettop(L);
            return readsAsArray(L, t) ? family.array(L, t, out, depth + 1) : family.map(L, t, out, depth + 1);
        }
        case LUA_TSTRING:
            *out = family.text(textOf(L, -1));
            return true;
        case LUA_TBOOLEAN:
            *out = family.boolean(lua_toboolean(L, -1) != 0);
            return true;
        case LUA_TNUMBER:
            *out = family.number(lua_tonumber(L, -1));
            return true;
        default:
            return true;
    }
}

// Reads entries 1..#t in order, handing `add` each one the family holds; false when a nested table is too
// deep.
template <class T, class Add>
bool readEntries(lua_State* L, int t, const Sequence& sequence, const Family<T>& family, int depth,
                 Add&& add) {
    return forEachEntry(L, t, sequence, [&](int) {
        T item;
        if (!readOnTop(L, family, &item, depth)) return false;
        if (holds(item)) add(std::move(item));
        return true;
    });
}

// Which keys a map reader takes; a number key is taken as its text.
enum class Keys { Strings, StringsAndNumbers };

// Walks the pairs whose key is of the kinds given, the value on top while `visit` runs with the key's text;
// `visit` false stops the walk.
template <class F>
bool forEachTextKey(lua_State* L, int t, Keys keys, F&& visit) {
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
        const int kt = lua_type(L, -2);
        if (kt == LUA_TSTRING || (kt == LUA_TNUMBER && keys == Keys::StringsAndNumbers)) {
            if (!visit(textOf(L, -2))) {
                lua_pop(L, 2);
                return false;
            }
        }
        lua_pop(L, 1);
    }
    return true;
}

// Reads the values of the keys of the kinds given, handing `add` the key and each value the family holds.
template <class T, class Add>
bool readPairs(lua_State* L, int t, Keys keys, const Family<T>& family, int depth, Add&& add) {
    return forEachTextKey(L, t, keys, [&](const std::string& key) {
        T item;
        if (!readOnTop(L, family, &item, depth)) return false;
        if (holds(item)) add(key, std::move(item));
        return true;
    });
}

bool valueVectorAt(lua_State* L, int t, ValueVector* out, int depth);
bool valueMapAt(lua_State* L, int t, ValueMap* out, int depth);
bool arrayAt(lua_State* L, int t, __Array** out, int depth);
bool dictionaryAt(lua_State* L, int t, __Dictionary** out, int depth);

// A nested table read by `Read` into a Nested, then held as the family's T.
template <class T, class Nested, bool (*Read)(lua_State*, int, Nested*, int)>
bool nestedAs(lua_State* L, int t, T* out, int depth) {
    Nested nested{};
    if (!Read(L, t, &nested, depth)) return false;
    *out = static_cast<T>(std::move(nested));
    return true;
}

// The Value family skips user data; a nested table becomes a vector or a map.
constexpr Family<Value> kValues = {
    [](lua_State*) { return Value(); },
    [](std::string s) { return Value(std::move(s)); },
    [](bool b) { return Value(b); },
    [](lua_Number n) { return Value(n); },
    nestedAs<Value, ValueVector, valueVectorAt>,
    nestedAs<Value, ValueMap, valueMapAt>,
};

// The engine objects: a live object as itself, plain values boxed, a nested table as an __Array or an
// __Dictionary (either may be null: an empty array, a table without a string key).
constexpr Family<Ref*> kObjects = {
    [](lua_State* L) -> Ref* {
        // tolua++ pushes while it tests: the index must not be relative.
        tolua_Error err;
        if (!luaIsLiveObject(L, lua_gettop(L), "cc.Ref", &err)) return nullptr;
        return static_cast<Ref*>(tolua_tousertype(L, -1, nullptr));
    },
    [](std::string s) -> Ref* { return __String::create(s); },
    [](bool b) -> Ref* { return __Bool::create(b); },
    [](lua_Number n) -> Ref* { return __Double::create(n); },
    nestedAs<Ref*, __Array*, arrayAt>,
    nestedAs<Ref*, __Dictionary*, dictionaryAt>,
};

bool valueVectorAt(lua_State* L, int t, ValueVector* out, int depth) {
    return readEntries(L, t, sequenceOf(L, t), kValues, depth,
                       [&](Value v) { out->push_back(std::move(v)); });
}

bool valueMapAt(lua_State* L, int t, ValueMap* out, int depth) {
    return readPairs(L, t, Keys::StringsAndNumbers, kValues, depth,
                     [&](const std::string& key, Value v) { (*out)[key] = std::move(v); });
}

bool arrayAt(lua_State* L, int t, __Array** out, int depth) {
    const Sequence sequence = sequenceOf(L, t);
    if (sequence.length == 0) return true;
    __Array* array = __Array::createWithCapacity(sequence.backed ? static_cast<ssize_t>(sequence.length) : 0);
    if (!readEntries(L, t, sequence, kObjects, depth, [&](Ref* item) { array->addObject(item); }))
        return false;
    *out = array;
    return true;
}

// Only string keys; a table without one gives a null dictionary.
bool dictionaryAt(lua_State* L, int t, __Dictionary** out, int depth) {
    __Dictionary* dict = nullptr;
    const bool ok = forEachTextKey(L, t, Keys::Strings, [&](const std::string& key) {
        if (!dict) dict = __Dictionary::create();
        Ref* item = nullptr;
        if (!readOnTop(L, kObjects, &item, depth)) return false;
        if (item) dict->setObject(item, key);
        return true;
    });
    if (!ok) return false;
    *out = dict;
    return true;
}

template <class T, class Convert>
bool numberVector(lua_State* L, int lo, std::vector<T>* out, Convert convert) {
    if (!out || !isTableArg(L, lo)) return false;
    int t = absIndex(L, lo);
    forEachEntry(L, t, [&](int) {
        if (lua_isnumber(L, -1)) out->push_back(convert(lua_tonumber(L, -1)));
        return true;
    });
    return true;
}

template <class T, class Reader>
bool recordVector(lua_State* L, int lo, std::vector<T>* out, Reader read) {
    if (!out || !isTableArg(L, lo)) return false;
    int t = absIndex(L, lo);
    return forEachEntry(L, t, [&](int) {
        if (!lua_istable(L, -1)) return true;
        T value;
        if (!read(L, -1, &value)) return false;
        out->push_back(value);
        return true;
    });
}

}  // namespace

bool luaToFloatVector(lua_State* L, int lo, std::vector<float>* out) {
    return numberVector(L, lo, out, [](double d) { return static_cast<float>(d); });
}

bool luaToIntVector(lua_State* L, int lo, std::vector<int>* out) {
    return numberVector(L, lo, out, [](double d) { return luacore::saturatingTruncate<int>(d); });
}

bool luaToUshortVector(lua_State* L, int lo, std::vector<unsigned short>* out) {
    return numberVector(L, lo, out, [](double d) {
        return static_cast<unsigned short>(luacore::saturatingTruncate<long long>(d) & 0xFFFF);
    });
}

bool luaToStringVector(lua_State* L, int lo, std::vector<std::string>* out) {
    if (!out || !isTableArg(L, lo)) return false;
    int t = absIndex(L, lo);
    forEachEntry(L, t, [&](int) {
        int type = lua_type(L, -1);
        if (type == LUA_TSTRING || type == LUA_TNUMBER) out->push_back(textOf(L, -1));
        return true;
    });
    return true;
}

bool luaToVec2Vector(lua_State* L, int lo, std::vector<Vec2>* out) {
    return recordVector(L, lo, out, luaToVec2);
}

bool luaToVec3Vector(lua_State* L, int lo, std::vector<Vec3>* out) {
    return recordVector(L, lo, out, luaToVec3);
}

bool luaToV3F_C4B_T2FVector(lua_State* L, int lo, std::vector<V3F_C4B_T2F>* out) {
    return recordVector(L, lo, out, luaToV3F_C4B_T2F);
}

bool luaToVec2Array(lua_State* L, int lo, Vec2** points, int* count) {
    if (!points || !count || !isTableArg(L, lo)) return false;
    int t = absIndex(L, lo);
    const Sequence sequence = sequenceOf(L, t);
    const size_t n = sequence.length;
    if (n == 0) return true;
    // A table that holds fewer entries than its length has a hole, which is no point.
    if (!sequence.backed || n > static_cast<size_t>(INT32_MAX)) return false;
    auto* array = new Vec2[n];
    bool ok = visitEveryIndex(L, t, n,
                              [&](int i) { return lua_istable(L, -1) && luaToVec2(L, -1, &array[i - 1]); });
    if (!ok) {
        delete[] array;
        return false;
    }
    *points = array;
    *count = static_cast<int>(n);
    return true;
}

bool luaToStringStringMap(lua_State* L, int lo, std::map<std::string, std::string>* out) {
    if (!out || !isTableArg(L, lo)) return false;
    forEachTextKey(L, absIndex(L, lo), Keys::StringsAndNumbers, [&](const std::string& key) {
        const int vt = lua_type(L, -1);
        if (vt == LUA_TSTRING || vt == LUA_TNUMBER) (*out)[key] = textOf(L, -1);
        return true;
    });
    return true;
}

bool luaToValue(lua_State* L, int lo, Value* out) {
    if (!L || !out || lua_gettop(L) < (lo < 0 ? -lo : lo)) return false;
    lua_pushvalue(L, lo);
    Value v;
    // A failed nested read leaves the output as it was.
    if (readOnTop(L, kValues, &v, 0) && holds(v)) *out = std::move(v);
    lua_pop(L, 1);
    return true;
}

bool luaToValueMap(lua_State* L, int lo, ValueMap* out) {
    if (!out || !isTableArg(L, lo) || !canDescend(L, 0)) return false;
    return valueMapAt(L, absIndex(L, lo), out, 1);
}

bool luaToValueMapIntKey(lua_State* L, int lo, ValueMapIntKey* out) {
    if (!out || !isTableArg(L, lo) || !canDescend(L, 0)) return false;
    return readPairs(L, absIndex(L, lo), Keys::StringsAndNumbers, kValues, 1,
                     [&](const std::string& key, Value v) { (*out)[std::atoi(key.c_str())] = std::move(v); });
}

bool luaToValueVector(lua_State* L, int lo, ValueVector* out) {
    if (!out || !isTableArg(L, lo) || !canDescend(L, 0)) return false;
    return valueVectorAt(L, absIndex(L, lo), out, 1);
}

bool luaArgsToValueVector(lua_State* L, int argc, ValueVector* out) {
    if (!L || !out || argc <= 0) return false;
    for (int i = 2; i <= argc + 1 && i <= lua_gettop(L); ++i) {
        lua_pushvalue(L, i);
        Value v;
        const bool ok = readOnTop(L, kValues, &v, 0);
        lua_pop(L, 1);
        if (!ok) return false;
        if (holds(v)) out->push_back(std::move(v));
    }
    return true;
}

// ---- Value writers ----

namespace {

bool pushValueDepth(lua_State* L, const Value& value, int depth);

void pushValueMapDepth(lua_State* L, const ValueMap& map, int depth) {
    if (!canDescend(L, depth)) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    for (const auto& entry : map) {
        lua_pushlstring(L, entry.first.data(), entry.first.size());
        if (pushValueDepth(L, entry.second, depth + 1))
            lua_rawset(L, -3);
        else
            lua_pop(L, 1);
    }
}

void pushValueMapIntKeyDepth(lua_State* L, const ValueMapIntKey& map, int depth) {
    if (!canDescend(L, depth)) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    for (const auto& entry : map) {
        std::string key = std::to_string(entry.first);
        lua_pushlstring(L, key.data(), key.size());
        if (pushValueDepth(L, entry.second, depth + 1))
            lua_rawset(L, -3);
        else
            lua_pop(L, 1);
    }
}

void pushValueVectorDepth(lua_State* L, const ValueVector& vector, int depth) {
    if (!canDescend(L, depth)) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    int index = 1;
    for (const Value& v : vector)
        if (pushValueDepth(L, v, depth + 1)) lua_rawseti(L, -2, index++);
}

// Pushes one value, or nothing for a type Lua has no counterpart for (then false).
bool pushValueDepth(lua_State* L, const Value& value, int depth) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
            lua_pushinteger(L, value.asInt());
            return true;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            lua_pushnumber(L, value.asDouble());
            return true;
        case Value::Type::BOOLEAN:
            lua_pushboolean(L, value.asBool());
            return true;
        case Value::Type::STRING: {
            std::string s = value.asString();
            lua_pushlstring(L, s.data(), s.size());
            return true;
        }
        case Value::Type::VECTOR:
            pushValueVectorDepth(L, value.asValueVector(), depth);
            return true;
        case Value::Type::MAP:
            pushValueMapDepth(L, value.asValueMap(), depth);
            return true;
        case Value::Type::INT_KEY_MAP:
            pushValueMapIntKeyDepth(L, value.asIntKeyMap(), depth);
            return true;
        default:
            return false;
    }
}

}  // namespace

void valueToLua(lua_State* L, const Value& value) {
    if (L) pushValueDepth(L, value, 0);
}

void valueMapToLua(lua_State* L, const ValueMap& map) {
    if (L) pushValueMapDepth(L, map, 0);
}

void valueMapIntKeyToLua(lua_State* L, const ValueMapIntKey& map) {
    if (L) pushValueMapIntKeyDepth(L, map, 0);
}

void valueVectorToLua(lua_State* L, const ValueVector& vector) {
    if (L) pushValueVectorDepth(L, vector, 0);
}

namespace {
template <class T, class Push>
void arrayOf(lua_State* L, const T& items, Push push) {
    if (!L) return;
    lua_newtable(L);
    int index = 1;
    for (const auto& item : items) {
        push(item);
        lua_rawseti(L, -2, index++);
    }
}
}  // namespace

void floatVectorToLua(lua_State* L, const std::vector<float>& v) {
    arrayOf(L, v, [L](float f) { lua_pushnumber(L, f); });
}

void intVectorToLua(lua_State* L, const std::vector<int>& v) {
    arrayOf(L, v, [L](int i) { lua_pushinteger(L, i); });
}

void stringVectorToLua(lua_State* L, const std::vector<std::string>& v) {
    arrayOf(L, v, [L](const std::string& s) { lua_pushlstring(L, s.data(), s.size()); });
}

void ushortVectorToLua(lua_State* L, const std::vector<unsigned short>& v) {
    arrayOf(L, v, [L](unsigned short u) { lua_pushinteger(L, u); });
}

void vec2ArrayToLua(lua_State* L, const Vec2* points, int count) {
    if (!L) return;
    lua_newtable(L);
    for (int i = 0; points && i < count; ++i) {
        vec2ToLua(L, points[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

void vec3VectorToLua(lua_State* L, const std::vector<Vec3>& v) {
    arrayOf(L, v, [L](const Vec3& p) { vec3ToLua(L, p); });
}

void stringStringMapToLua(lua_State* L, const std::map<std::string, std::string>& map) {
    if (!L) return;
    lua_newtable(L);
    for (const auto& entry : map) {
        lua_pushlstring(L, entry.first.data(), entry.first.size());
        lua_pushlstring(L, entry.second.data(), entry.second.size());
        lua_rawset(L, -3);
    }
}

// ---- engine containers ----

namespace {

void pushArrayDepth(lua_State* L, __Array* array, int depth);
void pushDictionaryDepth(lua_State* L, __Dictionary* dict, int depth);

// Pushes one element; false (nothing pushed) for a class Lua has no counterpart for.
bool pushElement(lua_State* L, Ref* obj, int depth) {
    const char* luaName = luaTypeNameForRtti(typeid(*obj).name(), nullptr);
    if (luaName) {
        toluafix_push_object(L, static_cast<int>(obj->_ID), &obj->_luaID, obj, luaName);
        return true;
    }
    if (auto* s = dynamic_cast<__String*>(obj)) {
        lua_pushstring(L, s->getCString());
    } else if (auto* d = dynamic_cast<__Dictionary*>(obj)) {
        pushDictionaryDepth(L, d, depth + 1);
    } else if (auto* a = dynamic_cast<__Array*>(obj)) {
        pushArrayDepth(L, a, depth + 1);
    } else if (auto* dbl = dynamic_cast<__Double*>(obj)) {
        lua_pushnumber(L, dbl->getValue());
    } else if (auto* f = dynamic_cast<__Float*>(obj)) {
        lua_pushnumber(L, f->getValue());
    } else if (auto* i = dynamic_cast<__Integer*>(obj)) {
        lua_pushinteger(L, i->getValue());
    } else if (auto* b = dynamic_cast<__Bool*>(obj)) {
        lua_pushboolean(L, b->getValue());
    } else {
        return false;
    }
    return true;
}

void pushArrayDepth(lua_State* L, __Array* array, int depth) {
    if (!canDescend(L, depth)) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    if (!array) return;
    int index = 1;
    for (ssize_t i = 0; i < array->count(); ++i) {
        Ref* obj = array->getObjectAtIndex(i);
        if (!obj) break;
        if (pushElement(L, obj, depth)) lua_rawseti(L, -2, index++);
    }
}

void pushDictionaryDepth(lua_State* L, __Dictionary* dict, int depth) {
    if (!canDescend(L, depth)) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    if (!dict) return;
    for (const DictElement& element : *dict) {
        Ref* obj = element.getObject();
        if (!obj) continue;
        if (element.isIntKey())
            lua_pushinteger(L, static_cast<lua_Integer>(element.getIntKey()));
        else
            lua_pushlstring(L, element.getStringKey().data(), element.getStringKey().size());
        if (pushElement(L, obj, depth))
            lua_rawset(L, -3);
        else
            lua_pop(L, 1);
    }
}

}  // namespace

bool luaToArray(lua_State* L, int lo, __Array** out) {
    if (!out || !isTableArg(L, lo) || !canDescend(L, 0)) return false;
    return arrayAt(L, absIndex(L, lo), out, 1);
}

bool luaToDictionary(lua_State* L, int lo, __Dictionary** out) {
    if (!out || !isTableArg(L, lo) || !canDescend(L, 0)) return false;
    return dictionaryAt(L, absIndex(L, lo), out, 1);
}

bool luaArgsToArray(lua_State* L, int argc, __Array** out) {
    if (!L || !out || argc <= 0) return false;
    __Array* array = __Array::createWithCapacity(argc);
    *out = array;
    for (int i = 2; i <= argc + 1 && i <= lua_gettop(L); ++i) {
        switch (lua_type(L, i)) {
            case LUA_TNUMBER:
                array->addObject(__Integer::create(luacore::saturatingTruncate<int>(lua_tonumber(L, i))));
                break;
            case LUA_TSTRING:
                array->addObject(__String::create(textOf(L, i)));
                break;
            case LUA_TUSERDATA: {
                tolua_Error err;
                if (!tolua_isusertype(L, i, "cc.Ref", 0, &err)) return false;
                if (auto* obj = static_cast<Ref*>(tolua_tousertype(L, i, nullptr))) array->addObject(obj);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

bool luaArgsToRefVector(lua_State* L, int argc, Vector<Ref*>* out) {
    if (!L || !out || argc <= 0) return false;
    for (int i = 2; i <= argc + 1 && i <= lua_gettop(L); ++i) {
        if (lua_type(L, i) != LUA_TUSERDATA) continue;
        tolua_Error err;
        if (!tolua_isusertype(L, i, "cc.Ref", 0, &err)) return false;
        if (auto* obj = static_cast<Ref*>(tolua_tousertype(L, i, nullptr))) out->pushBack(obj);
    }
    return true;
}

void arrayToLua(lua_State* L, __Array* array) {
    if (L) pushArrayDepth(L, array, 0);
}

void dictionaryToLua(lua_State* L, __Dictionary* dict) {
    if (L) pushDictionaryDepth(L, dict, 0);
}
