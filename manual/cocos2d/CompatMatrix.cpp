// The global matrix-stack functions kmGLPushMatrix, kmGLTranslatef, kmGLPopMatrix and kmGLLoadMatrix.
#include "Compat.h"
#include "ManualSupport.h"

#include "math/Mat4.h"
#include "math/kmGL.h"

#include <algorithm>

namespace manual {

namespace {

// Takes no arguments: anything at index 1 is an argument error, so a call like kmGLPushMatrix(x)
// raises instead of ignoring x.
int lua_kmGLPushMatrix(lua_State* L) {
    tolua_Error err;
    if (!tolua_isnoobj(L, 1, &err)) return compatArgumentError(L, "kmGLPushMatrix", &err);
    kmGLPushMatrix();
    return 0;
}

int lua_kmGLTranslatef(lua_State* L) {
    tolua_Error err;
    // Exactly three numbers, and nothing at index 4.
    if (!tolua_isnumber(L, 1, 0, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnumber(L, 3, 0, &err) ||
        !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "kmGLTranslatef", &err);
    // Each coordinate is narrowed to float before the engine call.
    kmGLTranslatef(narrowToFloat(tolua_tonumber(L, 1, 0)), narrowToFloat(tolua_tonumber(L, 2, 0)),
                   narrowToFloat(tolua_tonumber(L, 3, 0)));
    return 0;
}

// The base entry of the stack is never popped.
int lua_kmGLPopMatrix(lua_State* L) {
    tolua_Error err;
    if (!tolua_isnoobj(L, 1, &err)) return compatArgumentError(L, "kmGLPopMatrix", &err);
    kmGLPopMatrix();
    return 0;
}

// Up to 16 entries fill the matrix in storage order; the rest keep the identity's values.
int lua_kmGLLoadMatrix(lua_State* L) {
    tolua_Error err;
    if (!tolua_istable(L, 1, 0, &err) || !tolua_isnoobj(L, 2, &err))
        return compatArgumentError(L, "kmGLLoadMatrix", &err);
    // The length is clamped to 16. A table of 20 numbers uses entries 1 to 16, and
    // tolua_isnumberarray checks only those. A table of 3 fills m[0] to m[2], and the rest of the
    // identity stays.
    int count = static_cast<int>(std::min<size_t>(lua_objlen(L, 1), 16));
    if (!tolua_isnumberarray(L, 1, count, 0, &err)) return compatArgumentError(L, "kmGLLoadMatrix", &err);
    cocos2d::Mat4 matrix;
    for (int i = 0; i < count; ++i) {
        // Lua index i + 1 goes to m[i]. Each value is popped after it is read, so the table stays
        // at index 1 and the stack does not grow.
        lua_pushnumber(L, i + 1);
        lua_gettable(L, 1);
        matrix.m[i] = narrowToFloat(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    kmGLLoadMatrix(&matrix);
    return 0;
}

}  // namespace

// Each function goes into the module tolua++ has open at the time of the call, so the caller
// decides which table receives them.
void registerCompatMatrixFunctions(lua_State* L) {
    tolua_function(L, "kmGLPushMatrix", lua_kmGLPushMatrix);
    tolua_function(L, "kmGLTranslatef", lua_kmGLTranslatef);
    tolua_function(L, "kmGLPopMatrix", lua_kmGLPopMatrix);
    tolua_function(L, "kmGLLoadMatrix", lua_kmGLLoadMatrix);
}

}  // namespace manual
