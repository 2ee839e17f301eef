// GLNode: its render command and the call of its Lua draw handler.
#include "GLNode.h"

#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"
#include "ManualSupport.h"

#include "base/Director.h"
#include "renderer/Renderer.h"

namespace manual {

GLNode::GLNode() {
    // Bound once: the command reads the transform and flags stored by the latest draw, so a frame costs no
    // allocation for the call.
    _command.func = [this] { runScriptDrawHandler(_drawTransform, _drawFlags); };
}

void GLNode::draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) {
    if (!renderer) return;
    _command.init(getGlobalZOrder());
    _drawTransform = transform;
    _drawFlags = flags;
    // The renderer keeps the node alive until its command ran, even if a handler removes it meanwhile.
    _command.setOwner(this);
    renderer->addCommand(&_command);
}

void GLNode::runScriptDrawHandler(const cocos2d::Mat4& transform, uint32_t flags) {
    const int handler = cocos2d::ScriptHandlerMgr::getInstance()->getObjectHandler(
        this, cocos2d::ScriptHandlerMgr::HANDLER_GL_NODE_DRAW);
    if (handler == 0) return;
    cocos2d::LuaStack* stack = currentStack();
    if (!stack || !stack->getLuaState()) return;
    lua_State* L = stack->getLuaState();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->pushMatrix(cocos2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(cocos2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);
    lua_createtable(L, 16, 0);
    for (int i = 0; i < 16; ++i) {
        stack->pushFloat(transform.m[i]);
        lua_rawseti(L, -2, i + 1);
    }
    stack->pushInt(static_cast<int>(flags));
    stack->executeFunctionByHandler(handler, 2);
    director->popMatrix(cocos2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

}  // namespace manual
