// Calls into Lua from widget callbacks: the handler by its id on the stack of the running Lua engine, fetched
// at call time (a Lua restart replaces the state, and a stale id finds nothing).
#pragma once

#include "LuaStack.h"
#include "cocos2d/ManualSupport.h"

namespace manual {

// Pushes the arguments with `push` (which returns how many it pushed) and calls the handler; the stack is
// left as it was. The handler's result as the stack's call gives it; 0 without a running engine.
template <class Push>
int callHandler(int handler, const Push& push) {
    cocos2d::LuaStack* stack = currentStack();
    if (!stack || !stack->getLuaState() || handler == 0) return 0;
    const int count = push(stack);
    return stack->executeFunctionByHandler(handler, count);
}

}  // namespace manual
