// NavMeshObstacle: a component that makes its node an upright cylinder agents walk round, on the navigation
// mesh of the scene the node is in. It follows its node when the node moves.
#pragma once

#include "2d/Component.h"
#include "math/Vec3.h"

#include <string>

namespace cocos2d {

class NavMesh;

class NavMeshObstacle : public Component {
public:
    // Null, with a log line, when the radius or the height is not finite and positive.
    static NavMeshObstacle* create(float radius, float height);
    static const std::string& getNavMeshObstacleComponentName();

    ~NavMeshObstacle() override;

    // The cylinder stands on the node's position. Sizes that are not finite and positive are ignored; the
    // mesh is carved anew at the next step.
    float getRadius() const { return _radius; }
    float getHeight() const { return _height; }
    void setRadius(float radius);
    void setHeight(float height);
    // Carves the mesh where the node stands now instead of at the next step.
    void syncToObstacle();

    NavMesh* getNavMesh() const { return _navMesh; }
    // The node's position in the scene (the origin without a node).
    Vec3 getNodeWorldPosition() const;

    void onEnter() override;
    void onExit() override;

    // Called by the mesh.
    void attach(NavMesh* navMesh, unsigned int ref, const Vec3& placedAt);
    void detach();
    unsigned int getObstacleRef() const { return _ref; }
    void setPlaced(unsigned int ref, const Vec3& placedAt);
    // The node moved or the size changed since the mesh last carved the obstacle.
    bool isStale() const;

protected:
    NavMeshObstacle() = default;
    void joinSceneMesh();

    float _radius = 0.0f;
    float _height = 0.0f;
    NavMesh* _navMesh = nullptr;  // retained while attached
    unsigned int _ref = 0;
    Vec3 _placedAt;
    float _placedRadius = 0.0f;
    float _placedHeight = 0.0f;
};

}  // namespace cocos2d
