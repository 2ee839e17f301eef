// What the decoder and the encoder share: the depict-line parser, built-in types, custom-type look-up, OLE
// dates.
#pragma once

#include "ClassesLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct lua_State;

// The kinds a field's type name stands for; every name that is not built in is a custom record type.
enum class FieldType : std::uint8_t { Boolean, Byte, Word, Dword, Int64, Date, Float, Double, Custom };

// Size and alignment of a built-in type; 0 for Custom.
int FieldTypeSize(FieldType type);

// "bool" only in this spelling; every other built-in name in any case ("DWORD", "Int64").
FieldType ClassifyTypeName(std::string_view typeName);

// One line of a depict text: "type name [d1][d2]...".
struct DepictLine {
    std::string typeName;
    std::string fieldName;
    int dims[MAX_VAR_ARRAY] = {};
    int dimCount = 0;
    bool tooLong = false;  // an identifier over its width: the field fails
    bool hasNext = false;  // false when the text ends within this line
    std::size_t next = 0;  // where the next line begins, when hasNext

    // A line with an empty type or field name ends the text.
    bool ends() const { return typeName.empty() || fieldName.empty(); }
};

// Parses the line that begins at pos, skipping blank and comment lines before it. The text ends at its first
// zero byte, if any.
DepictLine ParseDepictLine(std::string_view text, std::size_t pos);

// The position just after the next line feed at or behind pos, or the text's end.
std::size_t NextLine(std::string_view text, std::size_t pos);

// A copy of the depict text of a custom type, found by its dotted path ("Proto.UserInfo") in the types table
// at typesIndex (0 for none) and then among the globals; none when a step is missing or the value is not a
// non-empty string. The Lua stack is left as it was.
std::optional<std::string> GetDepictFromLua(lua_State* L, std::string_view typeName, int typesIndex);

// The same look-up without the copy: pushes the depict string and returns true, or pushes nothing and returns
// false. typesIndex must be absolute (or 0).
bool PushCustomDepict(lua_State* L, std::string_view typeName, int typesIndex);

// Converts text between two named code pages; none when the conversion cannot be made.
std::optional<std::string> ConvertCodePage(const char* from, const char* to, std::string_view text);

// Days since 30 December 1899 to Unix seconds, rounded half up and cut toward zero; NaN gives 0, values
// outside 64 bits saturate.
std::int64_t OleDateToUnixTime(double d);
double UnixTimeToOleDate(std::int64_t s);
