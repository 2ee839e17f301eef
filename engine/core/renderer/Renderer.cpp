// The renderer.
#include "renderer/Renderer.h"

#include "base/Ref.h"
#include "renderer/RenderCommand.h"
#include "renderer/RenderDevice.h"

#include <algorithm>

namespace cocos2d {

Renderer::Renderer() : _device(new RenderDevice()) {}

void Renderer::setDevice(std::unique_ptr<RenderDevice> device) {
    _device = device ? std::move(device) : std::unique_ptr<RenderDevice>(new RenderDevice());
}

void Renderer::runAfterNextFrame(std::function<void()> fn) {
    if (fn) _afterFrame.push_back(std::move(fn));
}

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
    auto byGlobalOrder = [](RenderCommand* a, RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    // Most frames use one global order: they are in order already.
    if (!std::is_sorted(commands.begin(), commands.end(), byGlobalOrder))
        std::stable_sort(commands.begin(), commands.end(), byGlobalOrder);
    for (RenderCommand* c : commands)
        c->execute();
    // A clip left open would cut the next frame's clear and everything after it.
    _device->dropClips();
    _device->endFrame();
    std::vector<std::function<void()>> after;
    after.swap(_afterFrame);
    for (auto& fn : after)
        fn();
    // Owners go after the frame's reads, so a command's owner outlives everything its command started.
    for (Ref* owner : owners)
        owner->release();
    // The next frame queues about as many: it reuses these buffers rather than growing new ones.
    commands.clear();
    owners.clear();
    if (_commands.empty()) _commands.swap(commands);
    if (_owners.empty()) _owners.swap(owners);
}

void Renderer::clear() {
    _device->beginFrame();
}

}  // namespace cocos2d
