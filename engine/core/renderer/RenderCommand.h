// A unit of drawing queued during the visit and run by the Renderer at the end of the frame's visit.
#pragma once

namespace cocos2d {

class Ref;

class RenderCommand {
public:
    enum class Type { UNKNOWN_COMMAND, CUSTOM_COMMAND, TRIANGLES_COMMAND, SCISSOR_COMMAND };

    virtual ~RenderCommand() = default;

    Type getType() const { return _type; }
    float getGlobalOrder() const { return _globalOrder; }
    // The object that holds the command; the Renderer keeps it alive until the commands ran.
    void setOwner(Ref* owner) { _owner = owner; }
    Ref* getOwner() const { return _owner; }

    virtual void execute() {}

protected:
    explicit RenderCommand(Type type) : _type(type) {}

    Type _type;
    float _globalOrder = 0;
    Ref* _owner = nullptr;
};

}  // namespace cocos2d
