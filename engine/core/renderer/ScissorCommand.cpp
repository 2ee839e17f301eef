// Scissor commands: the node's box to window pixels, and the device's clip stack.
#include "renderer/ScissorCommand.h"

#include "base/Director.h"
#include "base/Ref.h"
#include "math/AffineTransform.h"
#include "platform/GLView.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// A window edge at the nearest pixel boundary, so a box whose edges fall on pixel boundaries clips exactly
// there and neighbouring boxes share their edge pixels' boundary.
int pixelEdge(float value) {
    constexpr float kLimit = 1.0e9f;
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::lround(std::max(-kLimit, std::min(value, kLimit))));
}

// A rectangle of design units (the scene's coordinates) in window pixels, through the view's design scale
// and frame zoom; design units are pixels without a view.
PixelRect windowPixelsOf(const Rect& designRect) {
    float scaleX = 1.0f, scaleY = 1.0f, zoom = 1.0f;
    Vec2 viewPortOrigin;
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        scaleX = view->getScaleX();
        scaleY = view->getScaleY();
        zoom = view->getFrameZoomFactor();
        viewPortOrigin = view->getViewPortRect().origin;
    }
    // Design units to frame points (the view port's origin and scale), frame points to window pixels.
    const int x0 = pixelEdge((viewPortOrigin.x + designRect.getMinX() * scaleX) * zoom);
    const int x1 = pixelEdge((viewPortOrigin.x + designRect.getMaxX() * scaleX) * zoom);
    const int y0 = pixelEdge((viewPortOrigin.y + designRect.getMinY() * scaleY) * zoom);
    const int y1 = pixelEdge((viewPortOrigin.y + designRect.getMaxY() * scaleY) * zoom);
    PixelRect r;
    r.x = std::min(x0, x1);
    r.y = std::min(y0, y1);
    r.width = std::abs(x1 - x0);
    r.height = std::abs(y1 - y0);
    return r;
}

}  // namespace

void ScissorCommand::initBegin(float globalZOrder, const Mat4* modelView, const Rect& box) {
    _globalOrder = globalZOrder;
    _begin = true;
    _modelView = modelView;
    _box = box;
}

void ScissorCommand::initEnd(float globalZOrder) {
    _globalOrder = globalZOrder;
    _begin = false;
}

void ScissorCommand::execute() {
    RenderDevice* device = Director::getInstance()->getRenderer()->getDevice();
    if (!_begin) {
        device->popClip();
        return;
    }
    device->pushClip(windowPixelsOf(RectApplyTransform(_box, *_modelView)));
}

void ScissorClip::begin(Renderer* renderer, Ref* owner, float globalZOrder, const Mat4* modelView,
                        const Rect& box) {
    _begin.initBegin(globalZOrder, modelView, box);
    _begin.setOwner(owner);
    _end.initEnd(globalZOrder);
    _end.setOwner(owner);
    renderer->addCommand(&_begin);
}

void ScissorClip::end(Renderer* renderer) {
    renderer->addCommand(&_end);
}

}  // namespace cocos2d
