// The root of a running scene graph, sized to the window's design area.
#pragma once

#include "2d/Node.h"

namespace cocos2d {

class Camera;

class Scene : public Node {
public:
    static Scene* create();
    // A scene holding the physics world of every module that asked for one with addPhysicsWorldMaker.
    static Scene* createWithPhysics();
    // Physics modules live in libraries of their own; each adds its world to scenes made with physics
    // through a maker. A maker added twice runs once.
    static void addPhysicsWorldMaker(void (*maker)(Scene* scene));

    Scene();
    ~Scene() override;
    // The scene takes the window's size.
    bool init() override;
    // Gives this scene (a running one too) the worlds createWithPhysics gives a new scene, by running every
    // maker. A scene that has a 2D or a 3D world already keeps what it has: the worlds and their bodies stay
    // as they are. True either way.
    bool initWithPhysics();

    // Made on first use for the scene's size; not a child, so it never shows among the children.
    Camera* getDefaultCamera();

    // The 3D physics world and the navigation mesh come from modules of their own: the scene holds each by
    // its Ref base (retained), and each steps itself while it belongs to the running scene. A plain scene
    // has neither. The debug cameras are retained too.
    Ref* getPhysics3DWorld() const { return _physics3DWorld; }
    void setPhysics3DWorld(Ref* world);
    void setPhysics3DDebugCamera(Camera* camera);
    Camera* getPhysics3DDebugCamera() const { return _physics3DDebugCamera; }
    void setNavMeshDebugCamera(Camera* camera);
    Camera* getNavMeshDebugCamera() const { return _navMeshDebugCamera; }
    void setNavMesh(Ref* navMesh);
    Ref* getNavMesh() const { return _navMesh; }

    // The 2D physics world, held (retained) by its Ref base like the 3D one; null on a plain scene.
    Ref* getPhysicsWorld() const { return _physicsWorld; }
    void setPhysicsWorld(Ref* world);

protected:
    Camera* _defaultCamera = nullptr;
    Ref* _physics3DWorld = nullptr;
    Camera* _physics3DDebugCamera = nullptr;
    Camera* _navMeshDebugCamera = nullptr;
    Ref* _navMesh = nullptr;
    Ref* _physicsWorld = nullptr;
};

}  // namespace cocos2d
