// The Lua class cc.GLNode: create, setShaderProgram, the draw handler functions, and the module registration
// that makes cc.GLNode, cc.DrawPrimitives and gl.
#include "GLModule.h"
#include "GLNode.h"
#include "ManualSupport.h"

#include "ClassRows.h"

#include "LuaScriptHandlerMgr.h"
#include "tolua_fix.h"

#include "base/Autoreleased.h"
#include "renderer/GLProgram.h"

#include <tolua++.h>

namespace manual {
namespace {

using cocos2d::ScriptHandlerMgr;

// The receiver as a live GLNode: tolua++'s test, then a null test (a destroyed object's box holds null).
GLNode* nodeSelf(lua_State* L, const char* function, tolua_Error* err) {
    // tolua_error raises a Lua error and does not return, so the code below runs only for a
    // receiver of type cc.GLNode. A message starting with "#f" makes tolua++ add the argument
    // details that the test left in err.
    if (!tolua_isusertype(L, 1, "cc.GLNode", 0, err)) {
        const std::string message = std::string("#ferror in function '") + function + "'.";
        tolua_error(L, message.c_str(), err);
    }
    // The box holds the pointer as a Ref, so it is converted to Ref first and only then down to
    // GLNode.
    auto* node = static_cast<GLNode*>(static_cast<cocos2d::Ref*>(tolua_tousertype(L, 1, nullptr)));
    if (!node) {
        const std::string message = std::string("invalid 'self' in function '") + function + "'";
        // No tolua_Error is passed here: the type test passed, and only the null receiver is
        // reported.
        tolua_error(L, message.c_str(), nullptr);
    }
    return node;
}

// Shared by the entries below for their argument failures; it raises, so their `return 0` is never
// reached after it.
void argumentError(lua_State* L, const char* function, tolua_Error* err) {
    const std::string message = std::string("#ferror in function '") + function + "'.";
    tolua_error(L, message.c_str(), err);
}

int GLNode_create(lua_State* L) {
    tolua_Error err;
    // Argument 1 is the class table, as in cc.GLNode:create(); anything after it fails the
    // tolua_isnoobj test.
    if (!tolua_isusertable(L, 1, "cc.GLNode", 0, &err) || !tolua_isnoobj(L, 2, &err)) {
        argumentError(L, "create", &err);
        return 0;
    }
    // The new node is given to the autorelease pool and pushed as a cc.GLNode box; the scene must
    // retain it to keep it past the pool's drain.
    pushObject(L, autoreleased(new GLNode()), "cc.GLNode");
    return 1;
}

int GLNode_setShaderProgram(lua_State* L) {
    tolua_Error err;
    // The receiver is tested first, so a bad self is reported before a bad program argument.
    GLNode* node = nodeSelf(L, "setShaderProgram", &err);
    if (!tolua_isusertype(L, 2, "cc.GLProgram", 0, &err) || !tolua_isnoobj(L, 3, &err)) {
        argumentError(L, "setShaderProgram", &err);
        return 0;
    }
    node->setGLProgram(
        static_cast<cocos2d::GLProgram*>(static_cast<cocos2d::Ref*>(tolua_tousertype(L, 2, nullptr))));
    return 0;
}

int GLNode_registerScriptDrawHandler(lua_State* L) {
    tolua_Error err;
    GLNode* node = nodeSelf(L, "registerScriptDrawHandler", &err);
    if (!toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &err) || !tolua_isnoobj(L, 3, &err)) {
        argumentError(L, "registerScriptDrawHandler", &err);
        return 0;
    }
    // The function is kept as a reference id; the handler manager files it under this node and the
    // draw type, which GLNode::runScriptDrawHandler looks up each frame.
    const int handler = toluafix_ref_function(L, 2, 0);
    ScriptHandlerMgr::getInstance()->addObjectHandler(node, handler, ScriptHandlerMgr::HANDLER_GL_NODE_DRAW);
    return 0;
}

int GLNode_unregisterScriptDrawHandler(lua_State* L) {
    tolua_Error err;
    GLNode* node = nodeSelf(L, "unregisterScriptDrawHandler", &err);
    if (!tolua_isnoobj(L, 2, &err)) {
        argumentError(L, "unregisterScriptDrawHandler", &err);
        return 0;
    }
    // After this, runScriptDrawHandler finds handler 0 and the node draws nothing.
    ScriptHandlerMgr::getInstance()->removeObjectHandler(node, ScriptHandlerMgr::HANDLER_GL_NODE_DRAW);
    return 0;
}

// A node's life follows its reference count, which the scene and the autorelease pool hold; Lua taking
// ownership of the box must not delete a node the scene still draws.
int GLNode_collect(lua_State*) {
    return 0;
}

}  // namespace

int registerOpenGLModuleTypes(lua_State* L) {
    if (!L) return 0;
    // The type name must be known to tolua++ before tolua_cclass below uses it.
    tolua_usertype(L, "cc.GLNode");
    return 1;
}

int registerOpenGLModule(lua_State* L) {
    if (!L) return 1;
    // The stack top is saved and restored at the end, so registration leaves the caller's stack as
    // it was.
    const int top = lua_gettop(L);
    tolua_open(L);
    registerOpenGLModuleTypes(L);
    // A module with a null name is the global table, so cc and gl become globals.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    // cc.GLNode is made a subclass of cc.Node, with GLNode_collect as its collector, so a
    // collected box never deletes the node.
    tolua_cclass(L, "GLNode", "cc.GLNode", "cc.Node", GLNode_collect);
    tolua_beginmodule(L, "GLNode");
    tolua_function(L, "create", GLNode_create);
    tolua_function(L, "setShaderProgram", GLNode_setShaderProgram);
    tolua_endmodule(L);
    tolua_module(L, "DrawPrimitives", 0);
    tolua_beginmodule(L, "DrawPrimitives");
    bindings::addModuleFunctions(L, kDrawPrimitivesFunctions);
    tolua_endmodule(L);
    // Closes cc; the next module, gl, is opened at global level.
    tolua_endmodule(L);
    tolua_module(L, "gl", 0);
    tolua_beginmodule(L, "gl");
    bindings::addModuleFunctions(L, kGLModuleEntries);
    tolua_endmodule(L);
    tolua_endmodule(L);
    lua_settop(L, top);
    return 1;
}

int registerGLNodeManualMethods(lua_State* L) {
    if (!L) return 0;
    // Terminated by a null pair, as luaL_Reg lists are; addMethods adds these to the cc.GLNode
    // class.
    static const luaL_Reg methods[] = {
        {"registerScriptDrawHandler", GLNode_registerScriptDrawHandler},
        {"unregisterScriptDrawHandler", GLNode_unregisterScriptDrawHandler},
        {nullptr, nullptr},
    };
    addMethods(L, "cc.GLNode", methods);
    return 1;
}

}  // namespace manual
