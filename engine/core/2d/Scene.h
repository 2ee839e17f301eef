// The root of a running scene graph, sized to the window's design area.
#pragma once

#include "2d/Node.h"

namespace cocos2d {

class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    // A scene holding the physics world of every module that asked for one with addPhysicsWorldMaker.
    static Scene* createWithPhysics();
    // Physics modules live in libraries of their own; each adds its world to scenes made with physics
    // through a maker. A maker added twice runs once.
    static void addPhysicsWorldMaker(void (*maker)(Scene* scene));

    Scene();
    ~Scene() override;
    bool init() override;
    virtual bool initWithSize(const Size& size);

    // The 3D physics world and the navigation mesh come from modules of their own: the scene holds each by
    // its Ref base (retained), and each steps itself while it belongs to the running scene. A plain scene
    // has neither.
    Ref* getPhysics3DWorld() const { return _physics3DWorld; }
    void setPhysics3DWorld(Ref* world);
    void setNavMesh(Ref* navMesh);
    Ref* getNavMesh() const { return _navMesh; }

    std::string getDescription() const;

protected:
    Ref* _physics3DWorld = nullptr;
    Ref* _navMesh = nullptr;
};

}  // namespace cocos2d
