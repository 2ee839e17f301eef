// Sprite3D: a node showing a model; here the bounding box of its triangles and the blend function.
#pragma once

#include "2d/Node.h"
#include "3d/AABB.h"
#include "base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

class Sprite3D : public Node {
public:
    // Null for a model file that is missing or cannot be read. Nothing here draws a texture, so the texture
    // path is accepted and not kept.
    static Sprite3D* create(const std::string& modelPath);
    static Sprite3D* create(const std::string& modelPath, const std::string& texturePath);

    // Reads the model on a worker thread; the callback runs once, on the main thread in a later frame, with
    // the new sprite (autoreleased) or null, and the user pointer.
    static void createAsync(const std::string& modelPath,
                            const std::function<void(Sprite3D*, void*)>& callback, void* callbackParam);
    static void createAsync(const std::string& modelPath, const std::string& texturePath,
                            const std::function<void(Sprite3D*, void*)>& callback, void* callbackParam);

    Sprite3D() = default;

    // The model's box in world space (the node's transform applied); a copy, so changing it leaves the
    // sprite alone. Empty for a model without triangles.
    AABB getAABB() const;

    void setBlendFunc(const BlendFunc& blendFunc) { _blend = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blend; }

protected:
    // Reads the model (relative names through the file search list); false, with a log line, on failure.
    bool initWithFile(const std::string& modelPath);
    bool initWithModel(const std::vector<Vec3>& triangles);

    AABB _localAABB;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace cocos2d
