// Sprite: a node showing a texture or a part of one, optionally through a polygon; its drawing is state only.
#pragma once

#include "2d/AutoPolygon.h"
#include "2d/BlendProtocol.h"
#include "2d/Node.h"

#include <string>

namespace cocos2d {

class Texture2D;

class Sprite : public Node, public BlendHolder {
public:
    // An empty sprite without a texture.
    static Sprite* create();
    // Null when the image file is missing or cannot be decoded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // The image named by the polygon's file name, drawn through the polygon; null when it is missing.
    static Sprite* create(const PolygonInfo& info);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    Sprite();
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    // A null texture makes an empty sprite.
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithPolygon(const PolygonInfo& info);

    // The texture is retained; the blend function follows its alpha.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // In the texture's pixels; sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    void setPolygonInfo(const PolygonInfo& info);
    const PolygonInfo& getPolygonInfo() const { return _polyInfo; }

    void setFlippedX(bool flippedX) { _flippedX = flippedX; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flippedY) { _flippedY = flippedY; }
    bool isFlippedY() const { return _flippedY; }

    std::string getDescription() const;

protected:
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    PolygonInfo _polyInfo;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace cocos2d
