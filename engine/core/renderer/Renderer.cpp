// The renderer.
#include "renderer/Renderer.h"

#include "base/Ref.h"
#include "renderer/RenderCommand.h"

#include <algorithm>

namespace cocos2d {

Renderer::~Renderer() {
    for (Ref* owner : _owners)
        owner->release();
}

void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    _commands.push_back(command);
    if (Ref* owner = command->getOwner()) {
        owner->retain();
        _owners.push_back(owner);
    }
}

void Renderer::render() {
    // Commands added while rendering belong to the next frame.
    std::vector<RenderCommand*> commands;
    commands.swap(_commands);
    std::vector<Ref*> owners;
    owners.swap(_owners);
    std::stable_sort(commands.begin(), commands.end(), [](RenderCommand* a, RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    });
    for (RenderCommand* c : commands)
        c->execute();
    _drawn = commands.size();
    for (Ref* owner : owners)
        owner->release();
}

void Renderer::clear() {
    if (_clearFunction) _clearFunction();
}

}  // namespace cocos2d
