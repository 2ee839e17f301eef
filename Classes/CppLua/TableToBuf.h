// The encoder: a Lua table laid out as a binary record, as a depict text describes it.
#pragma once

#include "CppLua/ByteAlignment.h"

#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;

// Encodes the table at tableIndex into buf (bufsz bytes, zeroed by the caller: padding and unwritten fields
// stay zero). Returns true when no field failed; a failed field is written as zeros or not at all and the
// encoding goes on. bali holds the pack on entry; on return curpos is the record's length, never more than
// bufsz. typesIndex is where custom types are looked up before the globals (0 for none). The stack is left as
// it was.
//
// A custom field whose value cannot be indexed (a number, a boolean, nil) stops the encoding: the result is
// false and raiseText, when given, receives the Lua error text ("attempt to index a number value") that the
// binding must raise; it stays empty otherwise.
bool TableToBuf(lua_State* L, int tableIndex, char* buf, std::int64_t bufsz, std::string_view depict,
                ByteAlignState& bali, int typesIndex = 0, std::string* raiseText = nullptr);

// For bindings: TableToBuf, then the Lua error when the encoding had to stop (this call does not return
// then).
bool TableToBufOrRaise(lua_State* L, int tableIndex, char* buf, std::int64_t bufsz, std::string_view depict,
                       ByteAlignState& bali, int typesIndex = 0);
