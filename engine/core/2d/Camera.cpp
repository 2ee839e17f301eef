// Cameras and unprojection.
#include "2d/Camera.h"

#include "2d/Scene.h"
#include "base/Autoreleased.h"
#include "base/Director.h"

#include <cmath>

namespace cocos2d {

namespace {
// Degrees; shared by createDefault's projection and its eye distance so the two agree.
constexpr float kDefaultFieldOfView = 60.0f;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    return autoreleasedIfInit(new Camera(), &Camera::initPerspective, fieldOfView, aspectRatio, nearPlane,
                              farPlane);
}

Camera* Camera::createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
    return autoreleasedIfInit(new Camera(), &Camera::initOrthographic, zoomX, zoomY, nearPlane, farPlane);
}

// Delegates to the running scene, so this is null before any scene runs.
Camera* Camera::getDefaultCamera() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getDefaultCamera() : nullptr;
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    _type = Type::PERSPECTIVE;
    Mat4::createPerspective(fieldOfView, aspectRatio, nearPlane, farPlane, &_projection);
    return true;
}

bool Camera::initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
    _type = Type::ORTHOGRAPHIC;
    // The box spans 0..zoomX and 0..zoomY, so the origin sits at the bottom left of the view, not
    // its centre.
    Mat4::createOrthographicOffCenter(0.0f, zoomX, 0.0f, zoomY, nearPlane, farPlane, &_projection);
    return true;
}

// Once a target is set, getViewMatrix builds the view from position, target and up instead of the
// node transform; nothing here clears it.
void Camera::lookAt(const Vec3& target, const Vec3& up) {
    _lookAtTarget = target;
    _up = up;
    _hasTarget = true;
}

Mat4 Camera::getViewMatrix() const {
    if (_hasTarget) {
        Mat4 view;
        Mat4::createLookAt(getPosition3D(), _lookAtTarget, _up, &view);
        return view;
    }
    // Without a target the view is the inverse of the camera's world transform.
    return getNodeToWorldTransform().getInversed();
}

Vec3 Camera::unproject(const Vec3& src) const {
    Vec3 dst;
    unproject(Director::getInstance()->getWinSize(), &src, &dst);
    return dst;
}

void Camera::unproject(const Size& viewport, const Vec3* src, Vec3* dst) const {
    // Returning early leaves *dst untouched.
    if (!src || !dst || viewport.width <= 0 || viewport.height <= 0) return;
    // Screen to normalised device coordinates: y flips, every axis maps onto [-1, 1].
    Vec4 screen(src->x / viewport.width * 2.0f - 1.0f,
                (viewport.height - src->y) / viewport.height * 2.0f - 1.0f, src->z * 2.0f - 1.0f, 1.0f);
    // The inverse view-projection maps normalised device coordinates back to homogeneous scene
    // coordinates.
    Vec4 world = getViewProjectionMatrix().getInversed() * screen;
    // Dividing by w undoes the perspective; a zero or non-finite w leaves the coordinates
    // undivided rather than producing infinities.
    if (world.w != 0.0f && std::isfinite(world.w)) {
        world.x /= world.w;
        world.y /= world.w;
        world.z /= world.w;
    }
    *dst = Vec3(world.x, world.y, world.z);
}

Camera* Camera::createDefault(const Size& size) {
    // Non-positive sizes become 1 so the aspect ratio and eye distance stay finite.
    const float height = size.height > 0 ? size.height : 1.0f;
    const float width = size.width > 0 ? size.width : 1.0f;
    // Worked example: for a height of 640, tan(30°) ≈ 0.577, so zEye ≈ 320 / 0.577 ≈ 554; the far
    // plane at zEye + 320 ≈ 874 reaches 320 units past the z = 0 plane.
    const float zEye = height / 2.0f / std::tan(kDefaultFieldOfView * 3.14159265358979f / 360.0f);
    Camera* camera =
        Camera::createPerspective(kDefaultFieldOfView, width / height, 1.0f, zEye + height / 2.0f);
    camera->setPosition3D(Vec3(width / 2.0f, height / 2.0f, zEye));
    camera->lookAt(Vec3(width / 2.0f, height / 2.0f, 0.0f));
    return camera;
}

}  // namespace cocos2d
