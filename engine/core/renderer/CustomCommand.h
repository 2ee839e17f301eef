// A render command that runs a function.
#pragma once

#include "renderer/RenderCommand.h"

#include <functional>

namespace cocos2d {

class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::CUSTOM_COMMAND) {}

    void init(float globalZOrder) { _globalOrder = globalZOrder; }
    void init(float globalZOrder, const void* /*modelViewTransform*/, unsigned int /*flags*/) {
        _globalOrder = globalZOrder;
    }

    void execute() override {
        if (func) func();
    }

    std::function<void()> func;
};

}  // namespace cocos2d
