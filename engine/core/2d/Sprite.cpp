// Sprites.
#include "2d/Sprite.h"

#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

namespace {

template <class Init>
Sprite* makeSprite(Init&& init) {
    auto* sprite = new Sprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Texture2D* textureFor(const std::string& filename) {
    return filename.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(filename);
}

Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::create(const PolygonInfo& info) {
    return makeSprite([&](Sprite* s) { return s->initWithPolygon(info); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite::Sprite() : BlendHolder(BlendFunc::ALPHA_NON_PREMULTIPLIED) {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO);
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = textureFor(filename);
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
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    _rectRotated = rotated;
    setTextureRect(rect);
    PolygonInfo quad;
    quad.rect = rect;
    quad.setQuad(rect);
    if (texture) quad.setFilename(texture->getPath());
    _polyInfo = quad;
    return true;
}

bool Sprite::initWithPolygon(const PolygonInfo& info) {
    Texture2D* texture = textureFor(info.getFilename());
    if (!texture || !initWithTexture(texture, info.rect)) return false;
    _polyInfo = info;
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    _blendFunc = texture && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                             : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(_rectRotated ? Size(rect.size.height, rect.size.width) : rect.size);
}

void Sprite::setPolygonInfo(const PolygonInfo& info) {
    _polyInfo = info;
}

std::string Sprite::getDescription() const {
    return "<Sprite | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace cocos2d
