// Sprites.
#include "2d/Sprite.h"

#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "renderer/QuadColors.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <utility>

namespace cocos2d {

namespace {

// An empty name gives null without asking the cache, so file-based init fails on it. Otherwise the
// result is whatever the cache's addImage returns.
Texture2D* textureFor(const std::string& filename) {
    return filename.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(filename);
}

// A rectangle from the origin to the texture's content size. A null texture gives Rect::ZERO,
// which yields a zero content size that draw skips.
Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

}  // namespace

Sprite* Sprite::create() {
    return autoreleasedIfInit(new Sprite(), &Sprite::init);
}

Sprite* Sprite::create(const std::string& filename) {
    return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::create(const PolygonInfo& info) {
    return autoreleasedIfInit(new Sprite(), &Sprite::initWithPolygon, info);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return autoreleasedIfInit(new Sprite(),
                              [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame) {
    return autoreleasedIfInit(new Sprite(), &Sprite::initWithSpriteFrame, spriteFrame);
}

// Starts with non-premultiplied blending; setTexture replaces it once a texture is set.
Sprite::Sprite() : BlendHolder(BlendFunc::ALPHA_NON_PREMULTIPLIED) {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

// Drops the retain taken by setTexture.
Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    // A sprite with no texture and a zero rectangle, so its content size is zero and draw skips
    // it.
    return initWithTexture(nullptr, Rect::ZERO);
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = textureFor(filename);
    // Short-circuits, so a failed load returns false before Node::init runs.
    return texture && initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = textureFor(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // _rectRotated must be set before setTextureRect, because that call reads it to decide whether
    // to swap width and height.
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    _rectRotated = rotated;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithPolygon(const PolygonInfo& info) {
    Texture2D* texture = textureFor(info.getFilename());
    return texture && initWithTexture(texture, info.rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) {
    return spriteFrame && initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
}

void Sprite::setTexture(Texture2D* texture) {
    // The early return avoids releasing the texture that is being kept. The new texture is
    // retained before the old one is released.
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    // This overwrites any blending set earlier; a null texture gets non-premultiplied blending.
    _blendFunc = texture && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                             : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    // For a rotated rectangle of 40×100, the content size becomes 100×40.
    setContentSize(_rectRotated ? Size(rect.size.height, rect.size.width) : rect.size);
}

V3F_C4B_T2F_Quad Sprite::makeQuad(const Texture2D* texture) const {
    // Texture coordinates of the rectangle's edges: u left and right, v top and bottom (v grows down the
    // picture, whose top row is the texture's first).
    float l = 0.0f, r = 1.0f, t = 0.0f, b = 1.0f;
    // Guards the divisions below. Without a texture, or with a texture of zero pixels, the
    // coordinates cover the whole texture from 0 to 1.
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        const float w = static_cast<float>(texture->getPixelsWide());
        const float h = static_cast<float>(texture->getPixelsHigh());
        // For a rectangle at (32,0) sized 64×128 in a 256×256 texture: l=0.125, r=0.375, t=0,
        // b=0.5.
        l = _rect.origin.x / w;
        r = (_rect.origin.x + _rect.size.width) / w;
        t = _rect.origin.y / h;
        b = (_rect.origin.y + _rect.size.height) / h;
    }
    V3F_C4B_T2F_Quad q;
    // When rotated, each corner takes the texture corner that lies a quarter turn away, so the
    // sprite shows the packed picture upright.
    if (_rectRotated) {
        // Turned back a quarter anticlockwise: the picture's top edge is the rectangle's right edge.
        q.tl.texCoords = Tex2F(r, t);
        q.tr.texCoords = Tex2F(r, b);
        q.bl.texCoords = Tex2F(l, t);
        q.br.texCoords = Tex2F(l, b);
    } else {
        q.tl.texCoords = Tex2F(l, t);
        q.tr.texCoords = Tex2F(r, t);
        q.bl.texCoords = Tex2F(l, b);
        q.br.texCoords = Tex2F(r, b);
    }
    flipTexCoords(q, _flippedX, _flippedY);
    // Vertices are in node space with the bottom-left at the origin. They span the content size,
    // which is already swapped for rotated rectangles.
    const float w = _contentSize.width, h = _contentSize.height;
    q.bl.vertices = Vec3(0.0f, 0.0f, 0.0f);
    q.br.vertices = Vec3(w, 0.0f, 0.0f);
    q.tl.vertices = Vec3(0.0f, h, 0.0f);
    q.tr.vertices = Vec3(w, h, 0.0f);
    Color4B color(_displayedColor, _displayedOpacity);
    // With opacityModifyRGB set, the colour is premultiplied by the displayed opacity.
    if (_opacityModifyRGB) color = premultipliedColor(color);
    q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = color;
    return q;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // Writing the tests as !(x > 0) also rejects NaN sizes, not just zero or negative ones.
    if (!renderer || !(_contentSize.width > 0.0f) || !(_contentSize.height > 0.0f)) return;
    Texture2D* texture = _texture;
    BlendFunc blend = _blendFunc;
    // Sprites under a batch node (directly or through other sprites) draw with the batch's blending, and
    // with its texture when they have none of their own.
    for (Node* p = _parent; p; p = p->getParent()) {
        if (auto* batch = dynamic_cast<SpriteBatchNode*>(p)) {
            blend = batch->getBlendFunc();
            if (!texture) texture = batch->getTexture();
            break;
        }
        // The walk stops at the first ancestor that is neither a sprite nor a batch node. In that
        // case the sprite keeps its own texture and blending.
        if (!dynamic_cast<Sprite*>(p)) break;
    }
    // _command is a member, so the same command object is re-initialised each frame with the
    // global z, the chosen texture and blending, and this frame's transform.
    _command.init(getGlobalZOrder(), texture, blend, transform);
    _command.setQuad(makeQuad(texture));
    _command.setOwner(this);
    renderer->addCommand(&_command);
}

}  // namespace cocos2d
