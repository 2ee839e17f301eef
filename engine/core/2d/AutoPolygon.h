// PolygonInfo, the part of an image a sprite is made from, and AutoPolygon, which makes one for an image. The
// outline here is the rectangle around the chosen part of the image.
#pragma once

#include "math/Geometry.h"

#include <string>

namespace cocos2d {

// A plain value (not reference counted): copied where it is handed over.
class PolygonInfo {
public:
    // The part of the image, in pixels.
    Rect rect;

    PolygonInfo() = default;

    void setFilename(const std::string& filename) { _filename = filename; }
    const std::string& getFilename() const { return _filename; }

private:
    std::string _filename;
};

class AutoPolygon {
public:
    // The polygon of the image's part `rect` (the whole image for an empty rectangle). epsilon and threshold
    // tune a tracing outline finder; this one always gives the rectangle. A missing image gives an info with
    // the file name and an empty rectangle.
    static PolygonInfo generatePolygon(const std::string& filename, const Rect& rect = Rect::ZERO,
                                       float epsilon = 2.0f, float threshold = 0.05f);
};

}  // namespace cocos2d
