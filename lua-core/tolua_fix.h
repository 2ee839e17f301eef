// The object and function reference tables, the value anchor and the checked user-type push.
#pragma once

#include <tolua++.h>

#define TOLUA_REFID_PTR_MAPPING "toluafix_refid_ptr_mapping"
#define TOLUA_REFID_TYPE_MAPPING "toluafix_refid_type_mapping"
#define TOLUA_REFID_FUNCTION_MAPPING "toluafix_refid_function_mapping"
#define TOLUA_VALUE_ROOT "tolua_value_root"

// Creates the three reference tables and the value anchor in the registry of a new state.
void toluafix_open(lua_State* L);

// Pushes an engine object under its object id. Enters id -> address and id -> class name in the current
// state's tables when they are missing there (the first push, or the first push after a Lua restart) and
// records the id in *luaId. A null object or id field, or a class name the state does not know, pushes nil
// and gives -1.
int toluafix_push_object(lua_State* L, int objectId, int* luaId, void* ptr, const char* type);

// True when the state has registered the user type (pushing an unknown name would crash tolua++).
bool toluafix_isregistered(lua_State* L, const char* type);

// tolua_pushusertype that pushes nil for a null pointer or an unregistered class name.
void toluafix_pushusertype(lua_State* L, void* value, const char* type);

// tolua_pushusertype that also anchors the user data in "tolua_value_root", so the box and the fields scripts
// put on it live as long as the object, not only as long as Lua refers to it.
void tolua_pushusertype_and_addtoroot(lua_State* L, void* value, const char* type);

// Detaches an object the engine is destroying: 0 when its box was cleared, -1 (id 0, or no class name),
// -2 (not in this state), -3 (no box). The box keeps existing but holds no object any more.
int toluafix_remove_object(lua_State* L, int luaId);
// Forgets `ptr` in the box table of the box at `index` (its class chain's, else the registry's) when it still
// maps to that box, so a later object at the same address gets a box of its own. Leaves the stack as it was.
void toluafix_forget_box(lua_State* L, int index, void* ptr);
// Empties the box of `ptr` in the box table of class `type` (else the registry's) and forgets it there, for
// an object pushed by address that is being destroyed. Leaves the stack as it was.
void toluafix_clear_box(lua_State* L, const char* type, void* ptr);

// Stores the function at `lo` under a new reference id from the process-wide counter; 0 when it is no
// function.
int toluafix_ref_function(lua_State* L, int lo, int def);
// Pushes exactly one value: the function stored under the id, or nil.
void toluafix_push_function(lua_State* L, int refid);
void toluafix_unref_function(lua_State* L, int refid);
// The last reference id handed out (0 before the first).
int toluafix_last_function_refid();

int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err);
int toluafix_istable(lua_State* L, int lo, const char* type, int def, tolua_Error* err);
void toluafix_stack_dump(lua_State* L, const char* label);

// Pushes the registry table kept under one of the names above (nil when missing), by a cached key.
void toluafix_push_mapping(lua_State* L, const char* name);
