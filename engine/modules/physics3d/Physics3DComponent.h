// Physics3DComponent: ties a physics object to its node. On entering a scene with a 3D physics world the
// object joins that world at the node's place; each frame a body with mass carries its node along, and a
// static body follows its node when the node moved.
#pragma once

#include "2d/Component.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"

#include <string>

namespace cocos2d {

class Physics3DObject;

class Physics3DComponent : public Component {
public:
    static Physics3DComponent* create();
    // The object sits at the node's transform followed by the offset; a zero quaternion is no rotation.
    static Physics3DComponent* create(Physics3DObject* physicsObj,
                                      const Vec3& translateInPhysics = Vec3::ZERO,
                                      const Quaternion& rotInPhysics = Quaternion::ZERO);
    static const std::string& getPhysics3DComponentName();

    ~Physics3DComponent() override;
    bool init() override;

    // Retained; leaves the old object's world first.
    void setPhysics3DObject(Physics3DObject* physicsObj);
    Physics3DObject* getPhysics3DObject() const { return _physics3DObj; }
    void setTransformInPhysics(const Vec3& translateInPhysics, const Quaternion& rotInPhysics);

    // Places the object at the node (node to physics), or the node at the object (physics to node).
    void syncNodeToPhysics();
    void syncPhysicsToNode();

    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

protected:
    Physics3DObject* _physics3DObj = nullptr;
    Mat4 _transformInPhysics;
    Mat4 _inverseTransformInPhysics;
    Mat4 _lastNodeTransform;  // where the node was when a static body was last placed
};

}  // namespace cocos2d
