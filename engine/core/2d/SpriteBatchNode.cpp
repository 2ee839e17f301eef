// Sprite batch nodes.
#include "2d/SpriteBatchNode.h"

#include "2d/Sprite.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

namespace {

// Descends into every child, sprite or not, and adds each sprite before its own children, so a
// sprite under a plain node is still found and the order is depth first in child order.
void collectSprites(const Node* node, std::vector<Sprite*>* out) {
    for (Node* child : node->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) out->push_back(sprite);
        collectSprites(child, out);
    }
}

}  // namespace

// No node is made when the texture cache's addImage gives no texture for the file.
SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(fileImage);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* tex, ssize_t capacity) {
    return autoreleasedIfInit(new SpriteBatchNode(), &SpriteBatchNode::initWithTexture, tex, capacity);
}

// Non-premultiplied alpha blending is the starting blend function.
SpriteBatchNode::SpriteBatchNode() : BlendHolder(BlendFunc::ALPHA_NON_PREMULTIPLIED) {}

// Balances the retain taken in setTexture.
SpriteBatchNode::~SpriteBatchNode() {
    if (_texture) _texture->release();
}

// The base node is initialised first, so a failed init returns before any texture is retained.
bool SpriteBatchNode::initWithTexture(Texture2D* tex, ssize_t /*capacity*/) {
    if (!Node::init()) return false;
    setTexture(tex);
    return true;
}

// Passing the texture already held changes nothing. A null texture releases the old one and leaves
// none.
void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

std::vector<Sprite*> SpriteBatchNode::getDescendants() const {
    std::vector<Sprite*> sprites;
    collectSprites(this, &sprites);
    return sprites;
}

}  // namespace cocos2d
