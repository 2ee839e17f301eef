// The gl module's entries and a frame of GLNodes, each beside the bare code it builds on: a lua_CFunction
// calling the same OpenGL function without checks, and protected calls of an empty Lua function.
#include <GL/glew.h>

#include "EngineBindingInstallers.h"
#include "LuaEngine.h"
#include "ManualBindingInstallers.h"

#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "math/Mat4.h"
#include "platform/GLViewImpl.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

using namespace cocos2d;

namespace {

int bareUniform4f(lua_State* L) {
    glUniform4f(static_cast<GLint>(lua_tonumber(L, 1)), static_cast<GLfloat>(lua_tonumber(L, 2)),
                static_cast<GLfloat>(lua_tonumber(L, 3)), static_cast<GLfloat>(lua_tonumber(L, 4)),
                static_cast<GLfloat>(lua_tonumber(L, 5)));
    return 0;
}

int bareDrawArrays(lua_State* L) {
    glDrawArrays(static_cast<GLenum>(lua_tonumber(L, 1)), static_cast<GLint>(lua_tonumber(L, 2)),
                 static_cast<GLsizei>(lua_tonumber(L, 3)));
    return 0;
}

// One window, one Lua engine with every binding, a program in use and a tiny vertex buffer bound.
struct Host {
    Host() {
        bindings::registerEngineBindingInstallers();
        manual::registerManualBindingInstallers();
        Director* director = Director::getInstance();
        view = GLViewImpl::createWithRect("bench", Rect(0, 0, 64, 64), 1.0f);
        if (!view) {
            std::fprintf(stderr, "no GL window\n");
            std::exit(1);
        }
        director->setOpenGLView(view);
        engine = LuaEngine::getInstance();
        ScriptEngineManager::getInstance()->setScriptEngine(engine);
        L = engine->getLuaStack()->getLuaState();
        lua_register(L, "bare_uniform4f", bareUniform4f);
        lua_register(L, "bare_drawArrays", bareDrawArrays);
        const char* setup = R"(
            function __G__TRACKBACK__(m) return m end
            local function shader(kind, src)
                local s = gl._createShader(kind); gl._shaderSource(s, src); gl._compileShader(s); return s
            end
            p = gl._createProgram()
            gl._attachShader(p, shader(0x8B31, "attribute vec2 a; void main() { gl_Position = vec4(a, 0.0, 1.0); }"))
            gl._attachShader(p, shader(0x8B30, "uniform vec4 c; void main() { gl_FragColor = c; }"))
            gl._bindAttribLocation(p, 0, "a")
            gl._linkProgram(p)
            gl._useProgram(p)
            loc = gl._getUniformLocation(p, "c")
            b = gl._createBuffer()
            gl._bindBuffer(0x8892, b)
            gl.bufferData(0x8892, 6, {0, 0, 0.1, 0, 0, 0.1}, 0x88E4)
            gl.enableVertexAttribArray(0)
            gl.vertexAttribPointer(0, 2, 0x1406, false, 0, 0)
            function entryUniform(n) local f, l = gl.uniform4f, loc for i = 1, n do f(l, 1, 0.5, 0.25, 1) end end
            function bareUniform(n) local f, l = bare_uniform4f, loc for i = 1, n do f(l, 1, 0.5, 0.25, 1) end end
            function entryDraw(n) local f = gl.drawArrays for i = 1, n do f(4, 0, 3) end end
            function bareDraw(n) local f = bare_drawArrays for i = 1, n do f(4, 0, 3) end end
            function empty() end
        )";
        if (luaL_dostring(L, setup) != 0) {
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
            std::exit(1);
        }
    }
    GLViewImpl* view = nullptr;
    LuaEngine* engine = nullptr;
    lua_State* L = nullptr;
};

Host& host() {
    static Host h;
    return h;
}

constexpr int kCalls = 1000;

void callLoop(benchmark::State& state, const char* function) {
    lua_State* L = host().L;
    for (auto _ : state) {
        lua_getglobal(L, function);
        lua_pushinteger(L, kCalls);
        lua_call(L, 1, 0);
        // The draws themselves belong to each side's cost, not to whichever case runs next.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_BareUniform4f(benchmark::State& state) {
    callLoop(state, "bareUniform");
}
BENCHMARK(BM_BareUniform4f);

void BM_GlUniform4f(benchmark::State& state) {
    callLoop(state, "entryUniform");
}
BENCHMARK(BM_GlUniform4f);

void BM_BareDrawArrays(benchmark::State& state) {
    callLoop(state, "bareDraw");
}
BENCHMARK(BM_BareDrawArrays);

void BM_GlDrawArrays(benchmark::State& state) {
    callLoop(state, "entryDraw");
}
BENCHMARK(BM_GlDrawArrays);

// The floor first: 1,000 protected calls of an empty Lua function with the message handler.
void BM_Bare1000ProtectedCalls(benchmark::State& state) {
    lua_State* L = host().L;
    lua_getglobal(L, "empty");
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            lua_getglobal(L, "__G__TRACKBACK__");
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_pcall(L, 0, 0, -2);
            lua_pop(L, 1);
        }
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Bare1000ProtectedCalls);

// The second floor: the same calls, each handed what a GLNode's handler must receive, a fresh table of the
// 16 numbers of a matrix and the flags.
void BM_Bare1000ProtectedCallsWithAMatrixTable(benchmark::State& state) {
    lua_State* L = host().L;
    lua_getglobal(L, "empty");
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    const Mat4 matrix;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            lua_getglobal(L, "__G__TRACKBACK__");
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_createtable(L, 16, 0);
            for (int k = 0; k < 16; ++k) {
                lua_pushnumber(L, matrix.m[k]);
                lua_rawseti(L, -2, k + 1);
            }
            lua_pushinteger(L, 0);
            lua_pcall(L, 2, 0, -4);
            lua_pop(L, 1);
        }
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Bare1000ProtectedCallsWithAMatrixTable);

// A running scene of 1,000 GLNodes whose draw handlers return at once; made once, as the benchmark runs
// its function more than once.
bool makeGLNodeScene(lua_State* L) {
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    const int failed = luaL_dostring(L, R"(
        local scene = cc.Director:getInstance():getRunningScene()
        for i = 1, 1000 do
            local n = cc.GLNode:create()
            n:registerScriptDrawHandler(function() end)
            scene:addChild(n)
        end
    )");
    if (failed) std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    return !failed && director->getRunningScene()->getChildrenCount() == 1000;
}

void BM_FrameOf1000GLNodes(benchmark::State& state) {
    static const bool made = makeGLNodeScene(host().L);
    if (!made) {
        state.SkipWithError("the GLNodes were not made");
        return;
    }
    Director* director = Director::getInstance();
    for (auto _ : state)
        director->stepFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000GLNodes);

}  // namespace

BENCHMARK_MAIN();
