// The depict-line parser, the built-in type table, the custom-type look-up in Lua, and the OLE date
// conversions.
#include "CppLua/BufAndTable.h"

#include "CppLua/MarshalReport.h"

#include <lua.hpp>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Names are compared after ClassifyTypeName lowers the input, so this table holds only lower-case
// spellings.
struct BuiltinType {
    const char* name;  // lower case
    FieldType type;
};

// "bool" is not here: it is built in only as written, so "BOOL" and "Bool" stay custom types.
constexpr BuiltinType kBuiltinTypes[] = {
    {"boolean", FieldType::Boolean}, {"byte", FieldType::Byte},     {"char", FieldType::Byte},
    {"tchar", FieldType::Byte},      {"word", FieldType::Word},     {"dword", FieldType::Dword},
    {"int", FieldType::Dword},       {"long", FieldType::Dword},    {"int64", FieldType::Int64},
    {"longlong", FieldType::Int64},  {"__int64", FieldType::Int64}, {"date", FieldType::Date},
    {"float", FieldType::Float},     {"double", FieldType::Double},
};

// A text ends at its end or at its first zero byte, as the scripts' C strings always did.
char at(std::string_view text, std::size_t p) {
    // Positions past the end read as '\0', so every scanning loop here stops at the end and at an
    // embedded zero alike.
    return p < text.size() ? text[p] : '\0';
}

bool isIdentChar(char c) {
    // '.' counts as part of an identifier, so a dotted custom type such as "Proto.UserInfo" is
    // read as one word.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

// Blanks, and every line whose first non-blank character is '-' or '/'.
std::size_t skipBlanksAndComments(std::string_view text, std::size_t p) {
    // A comment line runs to its line feed, so both "-- note" and "// note" are skipped whole.
    for (;;) {
        const char c = at(text, p);
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
            ++p;
        } else if (c == '-' || c == '/') {
            p = NextLine(text, p);
        } else {
            return p;
        }
    }
}

// Returns p unchanged, with out empty, when no identifier character is at p.
std::size_t readIdentifier(std::string_view text, std::size_t p, std::string& out) {
    const std::size_t start = p;
    while (isIdentChar(at(text, p)))
        ++p;
    out.assign(text.data() + start, p - start);
    return p;
}

std::size_t skipSpaces(std::string_view text, std::size_t p) {
    while (at(text, p) == ' ')
        ++p;
    return p;
}

// "[d1][d2]...": spaces inside and between the brackets are ignored; a bracket that meets another character
// before its ']' adds nothing and ends the list.
std::size_t readDimensions(std::string_view text, std::size_t p, DepictLine& line) {
    // Spaces between digits are dropped: "[ 1 2 ]" gives 12 and "[3][4]" gives {3, 4}. "[3x]"
    // stops at the 'x' and adds nothing.
    while (at(text, p) == '[') {
        ++p;
        int value = 0;
        for (;;) {
            const char c = at(text, p);
            if (c >= '0' && c <= '9') {
                // value stays at or below 65535, so value * 10 + 9 never overflows an int.
                value = std::min(value * 10 + (c - '0'), marshal::kMaxDimension);
            } else if (c != ' ') {
                break;
            }
            ++p;
        }
        if (at(text, p) != ']') return p;
        ++p;
        // An eleventh or later bracket is still read and skipped, but its value is dropped.
        if (line.dimCount < MAX_VAR_ARRAY) line.dims[line.dimCount++] = value;
        p = skipSpaces(text, p);
    }
    return p;
}

}  // namespace

int FieldTypeSize(FieldType type) {
    switch (type) {
        case FieldType::Boolean:
        case FieldType::Byte:
            return 1;
        case FieldType::Word:
            return 2;
        case FieldType::Dword:
        case FieldType::Float:
            return 4;
        case FieldType::Int64:
        case FieldType::Date:
        case FieldType::Double:
            return 8;
        case FieldType::Custom:
            break;
    }
    return 0;
}

FieldType ClassifyTypeName(std::string_view typeName) {
    if (typeName == "bool") return FieldType::Boolean;
    char lower[16];
    // No built-in name has 16 or more characters, so such a name is Custom without being lowered.
    // "DWORD" lowers to "dword" and gives Dword, while "Bool" lowers to "bool", which is not in
    // the table, and stays Custom.
    if (typeName.size() >= sizeof lower) return FieldType::Custom;
    for (std::size_t i = 0; i < typeName.size(); ++i) {
        const char c = typeName[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view name(lower, typeName.size());
    for (const BuiltinType& builtin : kBuiltinTypes) {
        if (name == builtin.name) return builtin.type;
    }
    return FieldType::Custom;
}

std::size_t NextLine(std::string_view text, std::size_t p) {
    for (;;) {
        const char c = at(text, p);
        // Stops on the zero byte itself, so the next parse from here sees the end of the text.
        if (c == '\0') return std::min(p, text.size());
        ++p;
        if (c == '\n') return p;
    }
}

// Worked example: "DWORD dwID[2]\nWORD w" from 0 gives type "DWORD", field "dwID", dims {2},
// hasNext true and next 14.
DepictLine ParseDepictLine(std::string_view text, std::size_t pos) {
    DepictLine line;
    std::size_t p = skipBlanksAndComments(text, pos);
    p = readIdentifier(text, p, line.typeName);
    // Line breaks and comment lines are allowed between the type and the field name.
    p = skipBlanksAndComments(text, p);
    p = readIdentifier(text, p, line.fieldName);
    // Parsing goes on after an identifier that is too long, so next still points past this line.
    line.tooLong =
        line.typeName.size() > marshal::kMaxTypeName || line.fieldName.size() > marshal::kMaxFieldName;
    p = skipSpaces(text, p);
    // The text ends right after the two words, so the line has no next.
    if (at(text, p) == '\0') return line;
    p = readDimensions(text, p, line);
    // Only the first two words and the brackets matter; the rest of the line is ignored.
    while (at(text, p) != '\0' && at(text, p) != '\n')
        ++p;
    // Only a line feed leads to a next line; a line ended by the text's end or a zero byte is the
    // last.
    if (at(text, p) == '\n') {
        line.hasNext = true;
        line.next = p + 1;
    }
    return line;
}

bool PushCustomDepict(lua_State* L, std::string_view typeName, int typesIndex) {
    const int top = lua_gettop(L);
    char component[marshal::kMaxPathComponent + 1];
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        // Each dotted step is looked up in turn. "A.B" reads A from the types table, falling back
        // to the globals when it is nil there, then reads B from A.
        const std::size_t dot = typeName.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? typeName.size() : dot;
        const std::size_t len = end - start;
        if (len > marshal::kMaxPathComponent) {
            lua_settop(L, top);
            return false;
        }
        // lua_getfield needs a zero-terminated key, so each step is copied into this bounded
        // buffer.
        std::memcpy(component, typeName.data() + start, len);
        component[len] = '\0';
        if (first) {
            first = false;
            // With typesIndex 0, or anything that is not a table at that index, only the globals
            // are searched.
            if (typesIndex != 0 && lua_istable(L, typesIndex)) {
                lua_getfield(L, typesIndex, component);
                if (lua_isnil(L, -1)) {
                    lua_pop(L, 1);
                    lua_getfield(L, LUA_GLOBALSINDEX, component);
                }
            } else {
                lua_getfield(L, LUA_GLOBALSINDEX, component);
            }
        } else {
            if (!lua_istable(L, -1)) {
                lua_settop(L, top);
                return false;
            }
            lua_getfield(L, -1, component);
            // Only the newest value is kept, so the walk leaves one slot above top at every step.
            lua_remove(L, -2);
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // lua_type is checked instead of lua_isstring, so a number stored under the type name is
    // refused.
    if (lua_type(L, -1) != LUA_TSTRING) {
        lua_settop(L, top);
        return false;
    }
    if (lua_objlen(L, -1) == 0) {
        MARSHAL_CHECK_FAILED("len > 0");
        lua_settop(L, top);
        return false;
    }
    return true;
}

std::optional<std::string> GetDepictFromLua(lua_State* L, std::string_view typeName, int typesIndex) {
    // Pushing shifts relative indices, so a negative index is made absolute first: with top 5, -2
    // becomes 4. Pseudo-indices are left as they are.
    if (typesIndex < 0 && typesIndex > LUA_REGISTRYINDEX) typesIndex = lua_gettop(L) + typesIndex + 1;
    if (!lua_checkstack(L, 4) || !PushCustomDepict(L, typeName, typesIndex)) return std::nullopt;
    std::size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    // The text is copied before the pop, because Lua may collect the string once it is off the
    // stack.
    std::string copy(text, len);
    lua_pop(L, 1);
    return copy;
}

std::optional<std::string> ConvertCodePage(const char* from, const char* to, std::string_view text) {
    // iconv_open takes the target code page first.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    char chunk[1024];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    bool ok = true;
    // One extra round with no input flushes any shift state.
    for (bool flushing = false;;) {
        char* dst = chunk;
        std::size_t dstLeft = sizeof chunk;
        const std::size_t r =
            flushing ? iconv(cd, nullptr, nullptr, &dst, &dstLeft) : iconv(cd, &in, &inLeft, &dst, &dstLeft);
        // Output is gathered in 1 KiB chunks. E2BIG only means the chunk is full, so it is
        // appended and the loop runs again.
        out.append(chunk, dst - chunk);
        // Any other error, such as an invalid or incomplete input sequence, fails the whole
        // conversion.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
        if (r != static_cast<std::size_t>(-1)) {
            if (flushing) break;
            if (inLeft == 0) flushing = true;
        }
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return out;
}

std::int64_t OleDateToUnixTime(double d) {
    // 25569 is the day count from the OLE epoch to 1970-01-01. For example, d = 25570.5 gives
    // 129600.5, which is cut to 129600, and d = 25569.0 gives 0.
    const double s = (d - 25569.0) * 86400.0 + 0.5;
    if (std::isnan(s)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (s >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (s <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    // The cast cuts toward zero, so a negative s of -10.2 gives -10.
    return static_cast<std::int64_t>(s);
}

double UnixTimeToOleDate(std::int64_t s) {
    // No rounding is applied here; 86400 seconds gives 25570.0.
    return static_cast<double>(s) / 86400.0 + 25569.0;
}
