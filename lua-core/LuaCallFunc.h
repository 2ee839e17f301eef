// A call-func action whose callback is a Lua handler, and which keeps its own handler id when cloned.
#pragma once

#include "2d/ActionInstant.h"

#include <functional>

namespace cocos2d {

class LuaCallFunc : public CallFuncN {
public:
    static LuaCallFunc* create(const std::function<void(void*, Node*)>& func);

    LuaCallFunc() = default;
    // Releases the action's handlers: a clone is never pushed to Lua, so no object removal would do it.
    ~LuaCallFunc() override;
    bool initWithFunction(const std::function<void(void*, Node*)>& func);

    // The stored callable with (this action, its target); without one, as a plain CallFuncN.
    void execute() override;
    // Always a clone: a sequence or spawn holding this action is cloned as a whole. A Lua handler of the
    // action is copied under a second reference id, so either can be released alone.
    LuaCallFunc* clone() const override;

protected:
    std::function<void(void*, Node*)> _functionLua;
};

}  // namespace cocos2d
