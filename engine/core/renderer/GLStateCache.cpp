// The attribute-array cache, kept by the Renderer's device.
#include "renderer/GLStateCache.h"

#include "base/Director.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

namespace cocos2d {
namespace GL {

void enableVertexAttribs(uint32_t flags) {
    RenderDevice* device = Director::getInstance()->getRenderer()->getDevice();
    if (device->enabledAttribArrays() != flags) device->setVertexAttribArrays(flags);
}

}  // namespace GL
}  // namespace cocos2d
