// Texture2D: state, and the GL texture through the Renderer's device.
#include "renderer/Texture2D.h"

#include "base/Director.h"
#include "platform/Image.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

#include <cstdio>

namespace cocos2d {

namespace {
RenderDevice* device() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    return renderer ? renderer->getDevice() : nullptr;
}

// The device that made a GL name, while it is still the Renderer's; null once it was replaced.
RenderDevice* deviceOf(unsigned long id) {
    RenderDevice* d = device();
    return d && d->getId() == id ? d : nullptr;
}
}  // namespace

Texture2D::Texture2D() {
    _params.minFilter = kLinear;
    _params.magFilter = kLinear;
    _params.wrapS = kClampToEdge;
    _params.wrapT = kClampToEdge;
}

Texture2D::~Texture2D() {
    releaseGLTexture();
}

void Texture2D::releaseGLTexture() {
    if (_name == 0) return;
    if (RenderDevice* d = deviceOf(_deviceId)) d->deleteTexture(_name);
    _name = 0;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    releaseGLTexture();
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    _contentSize = Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh));
    _path = image->getFilePath();
    if (RenderDevice* d = device()) {
        if (d->hasContext()) {
            _name = d->createTexture(image->getData(), _pixelsWide, _pixelsHigh, _params);
            _deviceId = d->getId();
        }
    }
    return true;
}

void Texture2D::setTexParameters(const TexParams& params) {
    _params = params;
    if (_name == 0) return;
    if (RenderDevice* d = deviceOf(_deviceId)) d->applyTexParameters(_name, _params);
}

void Texture2D::setAntiAliasTexParameters() {
    TexParams p = _params;
    p.minFilter = kLinear;
    p.magFilter = kLinear;
    setTexParameters(p);
}

void Texture2D::setAliasTexParameters() {
    TexParams p = _params;
    p.minFilter = kNearest;
    p.magFilter = kNearest;
    setTexParameters(p);
}

std::string Texture2D::getDescription() const {
    char text[96];
    std::snprintf(text, sizeof text, "<Texture2D | Name = %u | Dimensions = %d x %d>", _name, _pixelsWide,
                  _pixelsHigh);
    return text;
}

}  // namespace cocos2d
