// Collects the render commands of a frame's visit and runs them in order.
#pragma once

#include "base/Types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace cocos2d {

class Ref;
class RenderCommand;
class RenderDevice;

class Renderer {
public:
    // The colour and point size the immediate drawing functions use (DrawPrimitives).
    struct PrimitiveState {
        Color4F color{1.0f, 1.0f, 1.0f, 1.0f};
        float pointSize = 1.0f;
    };

    Renderer();
    ~Renderer();

    // The driver the engine draws through; never null. Without one set, a device with no GL that records
    // the requests. Setting null puts that one back.
    RenderDevice* getDevice() const { return _device.get(); }
    void setDevice(std::unique_ptr<RenderDevice> device);

    // The command must stay valid until render(); its owner (if any) is retained until then.
    void addCommand(RenderCommand* command);
    // Runs the queued commands in the order added (stable by global order), then forgets them.
    void render();
    // Starts a frame on the device, which clears the surface.
    void clear();
    // Runs once on the main thread right after the next render() ran its commands (the frame is drawn but
    // not yet shown); work added meanwhile waits for the render after.
    void runAfterNextFrame(std::function<void()> fn);

    PrimitiveState& getPrimitiveState() { return _primitiveState; }

    std::size_t getQueuedCommandCount() const { return _commands.size(); }

private:
    std::vector<RenderCommand*> _commands;
    std::vector<Ref*> _owners;
    std::vector<std::function<void()>> _afterFrame;
    std::unique_ptr<RenderDevice> _device;
    PrimitiveState _primitiveState;
};

}  // namespace cocos2d
