// Scissor clipping as render commands: a begin that clips what the Renderer runs after it to a node's box on
// the window, and an end that puts the scissor state back as it was before the begin.
#pragma once

#include "math/Geometry.h"
#include "math/Mat4.h"
#include "renderer/RenderCommand.h"

namespace cocos2d {

class Ref;
class Renderer;

class ScissorCommand : public RenderCommand {
public:
    ScissorCommand() : RenderCommand(Type::SCISSOR_COMMAND) {}

    // `box` is in the node's own space; the clip is the upright rectangle around its corners taken through
    // the node's model-view (a turned box clips to the rectangle around it), in window pixels. The model-view
    // is read when the command runs, after the node's visit has worked it out: the node (the command's owner)
    // lives until then.
    void initBegin(float globalZOrder, const Mat4* modelView, const Rect& box);
    void initEnd(float globalZOrder);

    void execute() override;

private:
    bool _begin = true;
    const Mat4* _modelView = nullptr;
    Rect _box;
};

// The pair a clipping node queues around its own drawing and its children's. Both carry the node's global
// order, so the children's commands of that order sort in between them and draw only inside the box.
class ScissorClip {
public:
    void begin(Renderer* renderer, Ref* owner, float globalZOrder, const Mat4* modelView, const Rect& box);
    void end(Renderer* renderer);

private:
    ScissorCommand _begin;
    ScissorCommand _end;
};

}  // namespace cocos2d
