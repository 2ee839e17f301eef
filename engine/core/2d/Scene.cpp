// Scenes.
#include "2d/Scene.h"

#include "2d/Camera.h"
#include "base/Autoreleased.h"
#include "base/Director.h"

#include <algorithm>
#include <vector>

namespace cocos2d {

namespace {

// Built on first call as a function-local static, so a maker added while another library's statics
// are being set up still finds the list ready; it lasts for the whole program.
std::vector<void (*)(Scene*)>& physicsWorldMakers() {
    static std::vector<void (*)(Scene*)> makers;
    return makers;
}

}  // namespace

Scene* Scene::create() {
    return autoreleasedIfInit(new Scene(), &Scene::init);
}

Scene* Scene::createWithPhysics() {
    Scene* scene = create();
    // A failed create returns null, so the physics step is skipped and the caller gets null.
    if (scene) scene->initWithPhysics();
    return scene;
}

void Scene::addPhysicsWorldMaker(void (*maker)(Scene* scene)) {
    auto& makers = physicsWorldMakers();
    // Null makers are ignored, and duplicates are caught by comparing pointers. That is why a
    // maker added twice runs only once per scene.
    if (maker && std::find(makers.begin(), makers.end(), maker) == makers.end()) makers.push_back(maker);
}

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene::~Scene() {
    // Passing null through setRetained drops the reference each field held.
    setRetained(_defaultCamera, static_cast<Camera*>(nullptr));
    setRetained(_physics3DWorld, static_cast<Ref*>(nullptr));
    setRetained(_physics3DDebugCamera, static_cast<Camera*>(nullptr));
    setRetained(_navMeshDebugCamera, static_cast<Camera*>(nullptr));
    setRetained(_navMesh, static_cast<Ref*>(nullptr));
    setRetained(_physicsWorld, static_cast<Ref*>(nullptr));
}

Camera* Scene::getDefaultCamera() {
    // The camera is built once, from the content size at the time of the first call. Later calls
    // return the same camera even if the scene's size has since changed.
    if (!_defaultCamera) setRetained(_defaultCamera, Camera::createDefault(_contentSize));
    return _defaultCamera;
}

void Scene::setPhysics3DDebugCamera(Camera* camera) {
    setRetained(_physics3DDebugCamera, camera);
}

void Scene::setNavMeshDebugCamera(Camera* camera) {
    setRetained(_navMeshDebugCamera, camera);
}

void Scene::setPhysics3DWorld(Ref* world) {
    setRetained(_physics3DWorld, world);
}

void Scene::setNavMesh(Ref* navMesh) {
    setRetained(_navMesh, navMesh);
}

void Scene::setPhysicsWorld(Ref* world) {
    setRetained(_physicsWorld, world);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    // If either world already exists, no maker runs at all, so a scene never gets a second world.
    // With no makers registered, the scene is left as it was and the call still returns true.
    if (_physicsWorld || _physics3DWorld) return true;
    for (auto maker : physicsWorldMakers())
        maker(this);
    return true;
}

}  // namespace cocos2d
