// Collects the render commands of a frame's visit and runs them in order.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace cocos2d {

class Ref;
class RenderCommand;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();

    // The command must stay valid until render(); its owner (if any) is retained until then.
    void addCommand(RenderCommand* command);
    // Runs the queued commands in the order added (stable by global order), then forgets them.
    void render();
    // Clears the drawing surface; the window layer installs the real clear (the core has no GL).
    void clear();
    void setClearFunction(std::function<void()> fn) { _clearFunction = std::move(fn); }

    std::size_t getQueuedCommandCount() const { return _commands.size(); }
    // Commands run by the last render (for tests).
    std::size_t getDrawnCommandCount() const { return _drawn; }

private:
    std::vector<RenderCommand*> _commands;
    std::vector<Ref*> _owners;
    std::function<void()> _clearFunction;
    std::size_t _drawn = 0;
};

}  // namespace cocos2d
