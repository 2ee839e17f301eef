// Sprite3D: loading models now or on a worker thread, and the bounding box.
#include "3d/Sprite3D.h"

#include "3d/ObjModel.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

#include <memory>
#include <thread>

namespace cocos2d {

namespace {

// An empty name stays empty, and the loader then reports that the file cannot be read.
std::string fullPathOf(const std::string& path) {
    return path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
}

}  // namespace

bool Sprite3D::initWithFile(const std::string& modelPath) {
    std::vector<Vec3> triangles;
    std::string error;
    if (!detail::loadObjTriangles(fullPathOf(modelPath), &triangles, &error)) {
        log("Sprite3D: cannot read the model \"%s\": %s", modelPath.c_str(), error.c_str());
        return false;
    }
    return initWithModel(triangles);
}

Sprite3D* Sprite3D::create(const std::string& modelPath) {
    return autoreleasedIfInit(new Sprite3D(), &Sprite3D::initWithFile, modelPath);
}

// The texture path is ignored.
Sprite3D* Sprite3D::create(const std::string& modelPath, const std::string& /*texturePath*/) {
    return create(modelPath);
}

void Sprite3D::createAsync(const std::string& modelPath, const std::string& /*texturePath*/,
                           const std::function<void(Sprite3D*, void*)>& callback, void* callbackParam) {
    createAsync(modelPath, callback, callbackParam);
}

void Sprite3D::createAsync(const std::string& modelPath,
                           const std::function<void(Sprite3D*, void*)>& callback, void* callbackParam) {
    // The search list is the main thread's: resolve the name here, read the file on the worker.
    struct Job {
        std::string name, full;
        std::function<void(Sprite3D*, void*)> callback;
        void* param;
        bool ok = false;
        std::vector<Vec3> triangles;
        std::string error;
    };
    auto job = std::make_shared<Job>();
    job->name = modelPath;
    job->full = fullPathOf(modelPath);
    job->callback = callback;
    job->param = callbackParam;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The worker owns nothing but the job; the Director's scheduler lives as long as the process.
    std::thread([job, scheduler] {
        // The worker writes only ok, triangles and error, and the main-thread closure reads them
        // after it has been queued.
        job->ok = detail::loadObjTriangles(job->full, &job->triangles, &job->error);
        scheduler->performFunctionInCocosThread([job] {
            Sprite3D* sprite = nullptr;
            if (job->ok) {
                // The sprite is built here, on the main thread, never on the worker.
                sprite = autoreleasedIfInit(new Sprite3D(), &Sprite3D::initWithModel, job->triangles);
            } else {
                log("Sprite3D: cannot read the model \"%s\": %s", job->name.c_str(), job->error.c_str());
            }
            // A callback may be empty. When it is set, it receives null on failure.
            if (job->callback) job->callback(sprite, job->param);
        });
    }).detach();
}

bool Sprite3D::initWithModel(const std::vector<Vec3>& triangles) {
    // The result of init() is not checked. This method returns true even for zero triangles.
    init();
    _localAABB.reset();
    // The box is reset and then grown, so an empty triangle list leaves it empty.
    _localAABB.updateMinMax(triangles.data(), static_cast<ssize_t>(triangles.size()));
    return true;
}

AABB Sprite3D::getAABB() const {
    AABB box = _localAABB;
    // Transforming an empty box leaves it empty, so getAABB also reports empty for a model without
    // triangles.
    box.transform(getNodeToWorldTransform());
    return box;
}

}  // namespace cocos2d
