// Records described as rows of fields (Lua key, conversion, place in the record), read from and written to
// Lua tables by one routine per direction.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>

namespace luacore {

// How a field's Lua value becomes the native value and back. The numeric kinds come first.
enum class FieldKind : uint8_t {
    Float,     // float
    Int,       // int (or an int-sized enumeration), truncated and saturated
    Uint,      // 32-bit unsigned: the low 32 bits of the truncated number
    Byte,      // 8-bit unsigned: the low 8 bits of the truncated number
    IntFloat,  // float holding an integer: truncated when read
    Text,      // std::string: a string, or a number as its text
    Flag,      // bool: only a true boolean reads as true
    Record,    // a nested record, which must be a table
};

struct RecordFields;

struct Field {
    const char* key;
    size_t keyLength;  // pushed with its length: no strlen for every field of every call
    FieldKind kind;
    size_t offset;                         // of the field in the record
    size_t size;                           // of the field, checked against the kind at compile time
    double absent = 0;                     // the value of a number field whose key is absent (nil)
    const char* absentText = "";           // the value of a text field that holds no string or number
    const RecordFields* nested = nullptr;  // FieldKind::Record
};

struct RecordFields {
    const Field* fields;
    size_t count;
    bool allRequired;  // an absent key ends the read with false
};

constexpr size_t fieldKindSize(FieldKind kind) {
    switch (kind) {
        case FieldKind::Float:
        case FieldKind::IntFloat:
            return sizeof(float);
        case FieldKind::Int:
            return sizeof(int);
        case FieldKind::Uint:
            return sizeof(uint32_t);
        case FieldKind::Byte:
            return sizeof(uint8_t);
        case FieldKind::Flag:
            return sizeof(bool);
        case FieldKind::Text:
        case FieldKind::Record:
            return 0;  // not checked by size
    }
    return 0;
}

template <size_t N>
constexpr bool fieldsFit(const Field (&fields)[N]) {
    for (const Field& f : fields)
        if (fieldKindSize(f.kind) != 0 && fieldKindSize(f.kind) != f.size) return false;
    return true;
}

template <size_t N>
constexpr RecordFields recordFields(const Field (&fields)[N], bool allRequired = false) {
    return {fields, N, allRequired};
}

// Reads the fields from the table at the absolute index `t` in row order, by key with lua_getfield
// (metatables apply). False when a required key or a nested record is missing; the fields read before stay
// written. The stack is left as found.
bool readRecordFields(lua_State* L, int t, void* record, const RecordFields& rows);

// Pushes a new table holding the fields under their keys (raw sets).
void writeRecordFields(lua_State* L, const void* record, const RecordFields& rows);

}  // namespace luacore
