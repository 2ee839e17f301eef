// The field names of parsed depict texts as Lua strings that each Lua state keeps.
#pragma once

struct lua_State;
struct ParsedDepict;

// Pushes a table whose entry i is the name of field i (from 1) as a Lua string. A kept parse's table is made
// on its first use in the state and found again by the parse's serial, so a pass fetches each key by index
// instead of hashing and interning its text, and the names never fall to the collector between passes. Needs
// four free stack slots.
void PushFieldKeys(lua_State* L, const ParsedDepict& depict);
