// Texture2D: a picture for drawing, with its size, the file it came from and its sampling parameters; it
// owns a GL texture while the Renderer's device has a context, and keeps its pixels until it has one.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"

#include <string>
#include <vector>

namespace cocos2d {

class Image;

class Texture2D : public Ref {
public:
    using TexParams = cocos2d::TexParams;

    // GL's sampling values, for the defaults and for callers without the GL headers.
    static constexpr GLuint kLinear = 0x2601;
    static constexpr GLuint kNearest = 0x2600;
    static constexpr GLuint kClampToEdge = 0x812F;
    static constexpr GLuint kRepeat = 0x2901;

    Texture2D();
    ~Texture2D() override;

    // Takes the image's size and uploads its pixels when the device has a context (else keeps them for a
    // later upload). False for a null or empty image.
    bool initWithImage(Image* image);
    // The same from RGBA rows, top row first; `premultiplied` tells whether the colours are already
    // multiplied by their alpha.
    bool initWithRGBA(const unsigned char* rgba, int width, int height, bool premultiplied);

    // The GL texture name; 0 without a GL texture.
    GLuint getName() const { return _name; }
    // The GL texture to draw with on the Renderer's device, uploaded now when the texture was made without
    // a context or for a device since replaced (its file is read again when its pixels are gone). 0 without
    // a context or when the picture cannot be had.
    GLuint getNameForDrawing();
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // In points; one point is one pixel in this engine.
    const Size& getContentSize() const { return _contentSize; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }

    // The full path of the file the texture was made from ("" for one made from memory).
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Kept, and applied to the GL texture when there is one.
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }

private:
    void releaseGLTexture();
    void upload(const unsigned char* rgba);

    GLuint _name = 0;
    unsigned long _deviceId = 0;       // the device that made _name
    unsigned long _uploadTriedOn = 0;  // the device getNameForDrawing last tried to upload to
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    std::string _path;
    TexParams _params;
    bool _premultiplied = false;
    std::vector<unsigned char> _pixels;  // kept until uploaded
};

}  // namespace cocos2d
