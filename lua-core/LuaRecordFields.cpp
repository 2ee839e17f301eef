// The two routines that move a record described by its field rows between a Lua table and native memory.
#include "LuaRecordFields.h"

#include "LuaNumbers.h"

#include <cstring>
#include <string>

namespace luacore {

namespace {

// Fields are reached by offset; copying through memcpy keeps this free of aliasing questions (an enumeration
// field is written as its int).
template <class T>
void store(void* at, T value) {
    std::memcpy(at, &value, sizeof(T));
}

template <class T>
T load(const void* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

void storeNumber(void* at, FieldKind kind, double d) {
    switch (kind) {
        case FieldKind::Float:
            store(at, static_cast<float>(d));
            break;
        case FieldKind::Int:
            store(at, saturatingTruncate<int>(d));
            break;
        case FieldKind::Uint:
            store(at, static_cast<uint32_t>(saturatingTruncate<long long>(d)));
            break;
        case FieldKind::Byte:
            store(at, static_cast<uint8_t>(saturatingTruncate<long long>(d) & 0xFF));
            break;
        case FieldKind::IntFloat:
            store(at, static_cast<float>(saturatingTruncate<int>(d)));
            break;
        default:
            break;
    }
}

// The value of a text, flag or nested field on top of the stack.
bool readValue(lua_State* L, void* at, const Field& f) {
    switch (f.kind) {
        case FieldKind::Text: {
            auto* text = static_cast<std::string*>(at);
            const int type = lua_type(L, -1);
            if (type != LUA_TSTRING && type != LUA_TNUMBER) {
                *text = f.absentText;
                return true;
            }
            lua_pushvalue(L, -1);  // converting a copy keeps number keys of a walk intact
            size_t len = 0;
            const char* s = lua_tolstring(L, -1, &len);
            text->assign(s, len);
            lua_pop(L, 1);
            return true;
        }
        case FieldKind::Flag:
            store(at, lua_type(L, -1) == LUA_TBOOLEAN && lua_toboolean(L, -1) != 0);
            return true;
        case FieldKind::Record:
            return lua_istable(L, -1) && readRecordFields(L, lua_gettop(L), at, *f.nested);
        default:
            return true;  // numbers are read by the caller
    }
}

void pushValue(lua_State* L, const void* at, const Field& f) {
    switch (f.kind) {
        case FieldKind::Float:
        case FieldKind::IntFloat:
            lua_pushnumber(L, load<float>(at));
            break;
        case FieldKind::Int:
            lua_pushnumber(L, load<int>(at));
            break;
        case FieldKind::Uint:
            lua_pushnumber(L, load<uint32_t>(at));
            break;
        case FieldKind::Byte:
            lua_pushnumber(L, load<uint8_t>(at));
            break;
        case FieldKind::Text: {
            const auto* text = static_cast<const std::string*>(at);
            lua_pushlstring(L, text->data(), text->size());
            break;
        }
        case FieldKind::Flag:
            lua_pushboolean(L, load<bool>(at));
            break;
        case FieldKind::Record:
            writeRecordFields(L, at, *f.nested);
            break;
    }
}

}  // namespace

bool readRecordFields(lua_State* L, int t, void* record, const RecordFields& rows) {
    auto* base = static_cast<char*>(record);
    for (const Field* f = rows.fields; f != rows.fields + rows.count; ++f) {
        lua_pushlstring(L, f->key, f->keyLength);
        lua_gettable(L, t);
        bool ok = true;
        if (rows.allRequired && lua_isnil(L, -1)) {
            ok = false;
        } else if (f->kind == FieldKind::Float && f->absent == 0) {
            // Most fields: lua_tonumber gives 0 for nil and for what reads as no number, which is their
            // value.
            store(base + f->offset, luacore::saturatingFloat(lua_tonumber(L, -1)));
        } else if (f->kind <= FieldKind::IntFloat) {
            storeNumber(base + f->offset, f->kind,
                        f->absent != 0 && lua_isnil(L, -1) ? f->absent : lua_tonumber(L, -1));
        } else {
            ok = readValue(L, base + f->offset, *f);
        }
        lua_pop(L, 1);
        if (!ok) return false;
    }
    return true;
}

void writeRecordFields(lua_State* L, const void* record, const RecordFields& rows) {
    const auto* base = static_cast<const char*>(record);
    lua_createtable(L, 0, static_cast<int>(rows.count));
    for (size_t i = 0; i < rows.count; ++i) {
        const Field& f = rows.fields[i];
        lua_pushlstring(L, f.key, f.keyLength);
        pushValue(L, base + f.offset, f);
        lua_rawset(L, -3);
    }
}

}  // namespace luacore
