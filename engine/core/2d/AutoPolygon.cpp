// Rectangular polygons for sprites.
#include "2d/AutoPolygon.h"

#include "platform/Image.h"

namespace cocos2d {

// Returns polygon info that carries only the file name and a rectangle; epsilon and threshold are
// not used.
PolygonInfo AutoPolygon::generatePolygon(const std::string& filename, const Rect& rect, float /*epsilon*/,
                                         float /*threshold*/) {
    PolygonInfo info;
    info.setFilename(filename);
    Rect part = rect;
    // An empty or negative rectangle means the whole image, whose size is read by loading the
    // file. If loading fails, the rectangle is zero.
    if (part.size.width <= 0 || part.size.height <= 0) {
        Image image;
        part = image.initWithImageFile(filename) ? Rect(0.0f, 0.0f, static_cast<float>(image.getWidth()),
                                                        static_cast<float>(image.getHeight()))
                                                 : Rect::ZERO;
    }
    info.rect = part;
    return info;
}

}  // namespace cocos2d
