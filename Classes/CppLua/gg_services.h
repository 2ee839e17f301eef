// The gg library's service rows: functions that live with their services and join the library at
// registration.
#pragma once

#include <lua.hpp>

// Rows added to the table "gg" after its own; terminated by {nullptr, nullptr}. Each function follows the
// library's conventions: a wrong argument count or a failed conversion gives no results.
extern const luaL_Reg kGgServiceFunctions[];
