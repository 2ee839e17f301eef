// Camera: a node that looks at the scene through a projection; it turns screen points back into scene
// points. Nothing is rendered through it here: hit tests ignore cameras.
#pragma once

#include "2d/Node.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

namespace cocos2d {

class Camera : public Node {
public:
    enum class Type { PERSPECTIVE = 1, ORTHOGRAPHIC = 2 };

    // Field of view in degrees.
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    // Looks down the z axis at the rectangle (0, 0) to (zoomX, zoomY).
    static Camera* createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
    // The camera of the running scene that shows the whole design area as the window does: a 60 degree
    // perspective from above the centre. Null with no running scene.
    static Camera* getDefaultCamera();
    // A scene's default camera for a design area of this size: above its centre, at the distance where the
    // 60 degree view shows exactly its height.
    static Camera* createDefault(const Size& size);
    // The camera the current visit draws through: the default one.
    static const Camera* getVisitingCamera() { return getDefaultCamera(); }

    Camera() = default;
    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);

    Type getType() const { return _type; }
    // Turns the camera towards a point of its parent's space; up is the direction that shows as up.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));

    Mat4 getViewMatrix() const;
    Mat4 getViewProjectionMatrix() const { return _projection * getViewMatrix(); }

    // A screen point (x, y in design units from the top left, z the depth 0 near to 1 far) back into the
    // scene, with the design area as the viewport.
    Vec3 unproject(const Vec3& src) const;
    // The same for a viewport of the given size; nothing is written for an empty viewport or null points.
    void unproject(const Size& viewport, const Vec3* src, Vec3* dst) const;

private:
    Type _type = Type::PERSPECTIVE;
    Mat4 _projection;
    Vec3 _lookAtTarget;
    Vec3 _up = Vec3(0.0f, 1.0f, 0.0f);
    bool _hasTarget = false;
};

}  // namespace cocos2d
