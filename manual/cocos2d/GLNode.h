// GLNode: a node whose drawing is a Lua function, run at the node's place in the render order with the
// node's transform as the current model-view matrix.
#pragma once

#include "2d/Node.h"
#include "renderer/CustomCommand.h"

namespace manual {

class GLNode : public cocos2d::Node {
public:
    GLNode();
    ~GLNode() override = default;

    // Queues the node's command; no Lua runs here.
    void draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) override;
    // Calls the draw handler with (the 16 numbers of the transform, the flags); nothing without a handler.
    void runScriptDrawHandler(const cocos2d::Mat4& transform, uint32_t flags);

private:
    cocos2d::CustomCommand _command;
    // What the queued command runs with: the transform and flags of the frame's draw.
    cocos2d::Mat4 _drawTransform;
    uint32_t _drawFlags = 0;
};

}  // namespace manual
