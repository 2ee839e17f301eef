// cc.GLView's touch entry points: a script hands the view touches as the window system would, by finger id
// and window position (pixels, y down).
#include "ViewTouchMethods.h"

#include "BindingSupport.h"
#include "LuaNumbers.h"

#include "platform/GLView.h"

#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

typedef void (GLView::*TouchEntry)(int, intptr_t[], float[], float[]);

// Element i (from 1) of the table at `lo` as a number; anything else raises the invalid-arguments error.
double numberAt(lua_State* L, int lo, int i, const char* fn) {
    lua_rawgeti(L, lo, i);
    if (lua_type(L, -1) != LUA_TNUMBER) return bindings::invalidArguments(L, fn);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

// view:handleTouchesBegin(count, ids, xs, ys): the first `count` entries of the three arrays. More fingers
// than the view tracks are refused before anything is read.
int handleTouches(lua_State* L, const char* method, TouchEntry entry) {
    char fn[64], name[64];
    std::snprintf(fn, sizeof fn, "lua_cocos2dx_GLView_%s", method);
    std::snprintf(name, sizeof name, "cc.GLView:%s", method);
    auto* self = bindings::self<GLView>(L, "cc.GLView", fn);
    bindings::expectArgumentCount(L, name, 4);
    const int count = bindings::checkInt(L, 2, fn);
    if (count < 0 || count > GLView::kMaxTouches || !lua_istable(L, 3) || !lua_istable(L, 4) ||
        !lua_istable(L, 5))
        return bindings::invalidArguments(L, fn);
    intptr_t ids[GLView::kMaxTouches];
    float xs[GLView::kMaxTouches], ys[GLView::kMaxTouches];
    for (int i = 0; i < count; ++i) {
        ids[i] = luacore::saturatingTruncate<intptr_t>(numberAt(L, 3, i + 1, fn));
        xs[i] = static_cast<float>(numberAt(L, 4, i + 1, fn));
        ys[i] = static_cast<float>(numberAt(L, 5, i + 1, fn));
    }
    (self->*entry)(count, ids, xs, ys);
    return 0;
}

int GLView_handleTouchesBegin(lua_State* L) {
    return handleTouches(L, "handleTouchesBegin", &GLView::handleTouchesBegin);
}
int GLView_handleTouchesMove(lua_State* L) {
    return handleTouches(L, "handleTouchesMove", &GLView::handleTouchesMove);
}
int GLView_handleTouchesEnd(lua_State* L) {
    return handleTouches(L, "handleTouchesEnd", &GLView::handleTouchesEnd);
}
int GLView_handleTouchesCancel(lua_State* L) {
    return handleTouches(L, "handleTouchesCancel", &GLView::handleTouchesCancel);
}

}  // namespace

namespace bindings {

const luaL_Reg kGLViewTouchMethods[] = {
    {"handleTouchesBegin", GLView_handleTouchesBegin},
    {"handleTouchesMove", GLView_handleTouchesMove},
    {"handleTouchesEnd", GLView_handleTouchesEnd},
    {"handleTouchesCancel", GLView_handleTouchesCancel},
    {nullptr, nullptr},
};

}  // namespace bindings
