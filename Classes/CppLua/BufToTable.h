// The decoder: a binary record, laid out as a depict text describes it, read into a new Lua table.
#pragma once

#include "CppLua/ByteAlignment.h"

#include <cstdint>
#include <string_view>

struct lua_State;

// Decodes bufsz bytes of buf into a new table left on top of the stack, on failure too (then partly filled);
// the stack is otherwise as it was. bali holds the pack on entry; on return curpos is the bytes the record
// occupies (end padding included) and maxalignment its alignment. typesIndex is where custom types are looked
// up before the globals (0 for none). Fields wholly at or behind the record's end are absent; a field that
// begins inside it but does not fit fails the decode.
bool BufToTable(lua_State* L, const char* buf, std::int64_t bufsz, std::string_view depict,
                ByteAlignState& bali, int typesIndex = 0);
