// Texture2D: state, and the GL texture through the Renderer's device.
#include "renderer/Texture2D.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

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
    if (!image || !initWithRGBA(image->getData(), image->getWidth(), image->getHeight(), false)) return false;
    _path = image->getFilePath();
    return true;
}

bool Texture2D::initWithRGBA(const unsigned char* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) return false;
    releaseGLTexture();
    _uploadTriedOn = 0;
    _pixels.clear();
    _pixelsWide = width;
    _pixelsHigh = height;
    _contentSize = Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh));
    _premultiplied = premultiplied;
    _path.clear();
    RenderDevice* d = device();
    if (d && d->hasContext())
        upload(rgba);
    else
        _pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

void Texture2D::upload(const unsigned char* rgba) {
    RenderDevice* d = device();
    if (!d) return;
    _name = d->createTexture(rgba, _pixelsWide, _pixelsHigh, _params);
    _deviceId = d->getId();
}

GLuint Texture2D::getNameForDrawing() {
    RenderDevice* d = device();
    if (!d || !d->hasContext()) return 0;
    if (_name && _deviceId == d->getId()) return _name;
    // A name of a device since replaced means nothing on this one. One attempt per device: a picture that
    // cannot be had is not looked for again every frame.
    _name = 0;
    if (_uploadTriedOn == d->getId()) return 0;
    _uploadTriedOn = d->getId();
    if (!_pixels.empty()) {
        upload(_pixels.data());
        if (_name) std::vector<unsigned char>().swap(_pixels);
        return _name;
    }
    if (_path.empty() || !FileUtils::getInstance()->isFileExist(_path)) return 0;
    Image image;
    if (image.initWithImageFile(_path) && image.getWidth() == _pixelsWide && image.getHeight() == _pixelsHigh)
        upload(image.getData());
    return _name;
}

void Texture2D::setTexParameters(const TexParams& params) {
    _params = params;
    if (_name == 0) return;
    if (RenderDevice* d = deviceOf(_deviceId)) d->applyTexParameters(_name, _params);
}

}  // namespace cocos2d
