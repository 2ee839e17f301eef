// SpriteBatchNode: a node whose sprites all draw from one texture; here the texture and the blend function
// are state, and the sprites are ordinary descendants.
#pragma once

#include "2d/BlendProtocol.h"
#include "2d/Node.h"

#include <string>
#include <vector>

namespace cocos2d {

class Sprite;
class Texture2D;

class SpriteBatchNode : public Node, public BlendHolder {
public:
    static constexpr int DEFAULT_CAPACITY = 29;

    // Null when the image file is missing.
    static SpriteBatchNode* create(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);
    // A null texture makes a batch node without one.
    static SpriteBatchNode* createWithTexture(Texture2D* tex, ssize_t capacity = DEFAULT_CAPACITY);

    SpriteBatchNode();
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* tex, ssize_t capacity = DEFAULT_CAPACITY);

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);

    // Every sprite below the node, depth first in child order (not retained).
    std::vector<Sprite*> getDescendants() const;

protected:
    Texture2D* _texture = nullptr;
};

}  // namespace cocos2d
