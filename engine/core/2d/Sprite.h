// Sprite: a node showing a texture or a part of one (its texture rectangle), tinted by its colour and
// opacity; one without a texture shows its rectangle in its colour.
#pragma once

#include "2d/AutoPolygon.h"
#include "2d/BlendProtocol.h"
#include "2d/Node.h"
#include "renderer/TrianglesCommand.h"

#include <string>

namespace cocos2d {

class SpriteFrame;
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
    // The frame's texture and rectangle; null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);

    Sprite();
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    // A null texture makes an empty sprite.
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithPolygon(const PolygonInfo& info);
    bool initWithSpriteFrame(SpriteFrame* spriteFrame);

    // The texture is retained; the blend function follows its alpha.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // In the texture's pixels (y down from the texture's top); sets the content size. A rotated rectangle
    // holds the picture turned a quarter clockwise, so the content size is its height by its width.
    void setTextureRect(const Rect& rect);
    // Kept for the scripts: the sprite draws its texture rectangle, whatever the polygon.
    void setPolygonInfo(const PolygonInfo& /*info*/) {}

    void setFlippedX(bool flippedX) { _flippedX = flippedX; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flippedY) { _flippedY = flippedY; }
    bool isFlippedY() const { return _flippedY; }

    // Queues the quad of the texture rectangle over the content size.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    V3F_C4B_T2F_Quad makeQuad(const Texture2D* texture) const;

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    bool _flippedX = false;
    bool _flippedY = false;
    TrianglesCommand _command;
};

}  // namespace cocos2d
