// Rectangular polygons for sprites.
#include "2d/AutoPolygon.h"

#include "platform/Image.h"

namespace cocos2d {

void PolygonInfo::setQuad(const Rect& quad) {
    const float x0 = quad.origin.x, y0 = quad.origin.y;
    const float x1 = x0 + quad.size.width, y1 = y0 + quad.size.height;
    _vertices = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
    _indices = {0, 1, 2, 0, 2, 3};
}

AutoPolygon::AutoPolygon(const std::string& filename) : _filename(filename) {}

PolygonInfo AutoPolygon::generatePolygon(const std::string& filename, const Rect& rect, float /*epsilon*/,
                                         float /*threshold*/) {
    PolygonInfo info;
    info.setFilename(filename);
    Rect part = rect;
    if (part.size.width <= 0 || part.size.height <= 0) {
        Image image;
        part = image.initWithImageFile(filename) ? Rect(0.0f, 0.0f, static_cast<float>(image.getWidth()),
                                                        static_cast<float>(image.getHeight()))
                                                 : Rect::ZERO;
    }
    info.rect = part;
    if (part.size.width > 0 && part.size.height > 0) info.setQuad(part);
    return info;
}

}  // namespace cocos2d
