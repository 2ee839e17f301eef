// The Director and its frame.
#include "base/Director.h"

#include "2d/ActionManager.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Console.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/GLView.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <algorithm>

namespace cocos2d {

namespace {
// Longest frame the loop reports with a window: a stall (dragging, a breakpoint) must not make timers jump.
constexpr float kMaxMeasuredDelta = 0.25f;
}  // namespace

Director* Director::getInstance() {
    static Director* instance = new Director();  // lives as long as the process
    return instance;
}

// The action manager's update is scheduled at system priority, so it runs in every scheduler step
// from the start; each matrix stack begins with one identity entry.
Director::Director() {
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
    _eventDispatcher = new EventDispatcher();
    _renderer = new Renderer();
    _textureCache = new TextureCache();
    resetMatrixStack();
}

// Scenes and the view are released before the services; the renderer is owned outright and
// deleted, while the others are reference counted.
Director::~Director() {
    if (_console) _console->release();
    if (_runningScene) _runningScene->release();
    if (_nextScene) _nextScene->release();
    if (_openGLView) _openGLView->release();
    _textureCache->release();
    delete _renderer;
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

// Created lazily; the Director holds its only reference here and releases it on destruction.
Console* Director::getConsole() {
    if (!_console) _console = new Console();
    return _console;
}

// Retains the new view before releasing the old one; the cleared tick makes the next frame use the
// animation interval rather than a gap measured across the switch.
void Director::setOpenGLView(GLView* openGLView) {
    if (openGLView == _openGLView) return;
    if (openGLView) openGLView->retain();
    if (_openGLView) _openGLView->release();
    _openGLView = openGLView;
    _haveLastTick = false;
}

void Director::setAnimationInterval(double interval) {
    // Zero and negative intervals are ignored, and the old one stays.
    if (interval > 0) _animationInterval = interval;
}

// ---- scenes ----

bool Director::mayRun(Scene* scene, const char* caller, bool topMayHoldIt) const {
    if (!scene) {
        log("Director::%s: null scene", caller);
        return false;
    }
    if (scene->getParent()) {
        log("Director::%s: the scene is a child of another node", caller);
        return false;
    }
    const ssize_t index = _scenesStack.getIndex(scene);
    // With stack [A, B], replacing B with B passes because index 1 is the top and topMayHoldIt is
    // true; pushing B is refused.
    if (index != -1 && !(topMayHoldIt && index == _scenesStack.size() - 1)) {
        log("Director::%s: the scene is already on the scene stack", caller);
        return false;
    }
    return true;
}

bool Director::holdsScene(const Scene* scene) const {
    if (!scene) return false;
    // The stack only compares the pointer; nothing is changed through it.
    return scene == _runningScene || scene == _nextScene ||
           _scenesStack.getIndex(const_cast<Scene*>(scene)) != -1;
}

void Director::runWithScene(Scene* scene) {
    // replaceScene calls back here only when nothing runs or is queued, so the two never loop.
    if (_runningScene || _nextScene) {
        replaceScene(scene);
        return;
    }
    if (!mayRun(scene, "runWithScene", false)) return;
    _scenesStack.pushBack(scene);
    _runningScene = scene;
    scene->retain();
    // The scene is running before the call returns, so start-up code can rely on it.
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::queueNextScene(Scene* scene) {
    // Retained before the old one is released, so queueing the scene already queued never drops
    // its count to zero.
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!_runningScene && !_nextScene) {
        runWithScene(scene);
        return;
    }
    if (!mayRun(scene, "replaceScene", true)) return;
    // The stack can be empty while a scene still runs, after popScene took its last entry; the new
    // scene then becomes its only entry.
    if (_scenesStack.empty())
        _scenesStack.pushBack(scene);
    else
        _scenesStack.replace(_scenesStack.size() - 1, scene);
    // With [A, B], replacing with C gives [A, C]; B leaves the stack now, so when the next frame
    // switches it is cleaned up.
    queueNextScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!_runningScene && !_nextScene) {
        runWithScene(scene);
        return;
    }
    if (!mayRun(scene, "pushScene", false)) return;
    _scenesStack.pushBack(scene);
    queueNextScene(scene);
}

void Director::popScene() {
    if (_scenesStack.empty()) return;
    // With [A, B], popping gives [A] and queues A; on the switch B is cleaned up because it is off
    // the stack, and A re-enters without having been cleaned up.
    _scenesStack.popBack();
    if (_scenesStack.empty()) {
        end();
        return;
    }
    queueNextScene(_scenesStack.back());
}

void Director::setNextScene() {
    // Only reached from stepFrame when a scene is queued, so next is never null here.
    Scene* next = _nextScene;
    _nextScene = nullptr;
    Scene* old = _runningScene;
    if (next == old) {
        // Switches that came back to the running scene within one frame: it never left.
        next->release();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        // A covered scene waits on the stack as it was; one that left the stack is done with.
        if (!_scenesStack.contains(old)) old->cleanup();
    }
    _runningScene = next;  // keeps the reference taken when it was queued
    if (old) old->release();
    if (_runningScene) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::runSceneAlone(Scene* scene) {
    if (!scene || scene->getParent()) {
        log("Director::runSceneAlone: %s", scene ? "the scene is a child of another node" : "null scene");
        return;
    }
    scene->retain();  // it may be held only by the stack, which is about to be emptied
    Scene* old = _runningScene;
    // A copy, because the stack is cleared below and the loop must still reach every scene that
    // leaves.
    Vector<Scene*> leaving = _scenesStack;
    // A running scene already off the stack, such as one just popped, is added so it is cleaned up
    // too.
    if (old && old != scene && !leaving.contains(old)) leaving.pushBack(old);
    if (old && old != scene) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    for (Scene* other : leaving)
        if (other != scene) other->cleanup();
    // Handlers of those events may have asked for switches of their own: the scene runs alone all the same.
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    _scenesStack.clear();
    _scenesStack.pushBack(scene);
    // The scene was already running: it saw no exit event and is not entered again, so only the
    // extra retain is dropped.
    if (old == scene) {
        scene->release();
        return;
    }
    _runningScene = scene;  // keeps the reference taken above
    if (old) old->release();
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// ---- sizes ----

Size Director::getWinSize() const {
    // Design size first, then frame size, then 960x640; for example, a view with design 0x0 and
    // frame 1280x720 gives 1280x720.
    if (_openGLView) {
        const Size& design = _openGLView->getDesignResolutionSize();
        if (design.width > 0 && design.height > 0) return design;
        const Size& frame = _openGLView->getFrameSize();
        if (frame.width > 0 && frame.height > 0) return frame;
    }
    return Size(kDefaultWidth, kDefaultHeight);
}

Size Director::getVisibleSize() const {
    if (_openGLView) {
        const Size& design = _openGLView->getDesignResolutionSize();
        if (design.width > 0 && design.height > 0) return _openGLView->getVisibleSize();
    }
    return getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    if (_openGLView) {
        const Size& design = _openGLView->getDesignResolutionSize();
        if (design.width > 0 && design.height > 0) return _openGLView->getVisibleOrigin();
    }
    return Vec2();
}

Vec2 Director::convertToGL(const Vec2& point) const {
    // Flips y against the visible height: with a height of 640, y 100 becomes 540.
    return Vec2(point.x, getVisibleSize().height - point.y);
}

// ---- matrix stacks ----

std::vector<Mat4>& Director::stack(MATRIX_STACK_TYPE type) {
    switch (type) {
        case MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION:
            return _projectionStack;
        case MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE:
            return _textureStack;
        default:
            return _modelViewStack;
    }
}

const std::vector<Mat4>& Director::stack(MATRIX_STACK_TYPE type) const {
    // Reuses the non-const lookup; the reference it returns is handed back const.
    return const_cast<Director*>(this)->stack(type);
}

void Director::resetMatrixStack() {
    _modelViewStack.assign(1, Mat4::IDENTITY);
    _projectionStack.assign(1, Mat4::IDENTITY);
    _textureStack.assign(1, Mat4::IDENTITY);
}

void Director::pushMatrix(MATRIX_STACK_TYPE type) {
    auto& s = stack(type);
    // The top is duplicated, so later loads and multiplies change the copy and a pop restores the
    // previous matrix.
    s.push_back(s.back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type) {
    auto& s = stack(type);
    // Pops past the base entry are ignored.
    if (s.size() > 1) s.pop_back();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type) {
    stack(type).back() = Mat4::IDENTITY;
}

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) {
    stack(type).back() = mat;
}

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) {
    auto& top = stack(type).back();
    // The new matrix is multiplied on the right of the current top.
    top = top * mat;
}

const Mat4& Director::getMatrix(MATRIX_STACK_TYPE type) const {
    return stack(type).back();
}

// ---- the frame ----

void Director::mainLoop() {
    // Covers an end requested during a frame that left by an exception, where the guard cleared
    // _inFrame before the closing check ran.
    if (_endRequested && !_inFrame) finishEnd();
    if (_ended) return;
    float dt = static_cast<float>(_animationInterval);
    if (_openGLView) {
        auto now = std::chrono::steady_clock::now();
        if (_haveLastTick)
            dt = std::min(kMaxMeasuredDelta, std::chrono::duration<float>(now - _lastTick).count());
        _lastTick = now;
        _haveLastTick = true;
    }
    stepFrame(dt);
}

void Director::stepFrame(float dt) {
    // A nested call from inside a frame is ignored.
    if (_ended || _inFrame) return;
    _inFrame = true;
    // Clears _inFrame even if the frame throws, so the next mainLoop call can still run a frame.
    struct FrameGuard {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } guard{_inFrame};

    _deltaTime = std::max(0.0f, dt);
    // While paused, timers and actions stop, but pending switches still happen and the scene is
    // still drawn.
    if (!_paused) _scheduler->update(_deltaTime);
    // The switch comes after the scheduler step, so this frame's updates run on the old scene and
    // the new one is drawn in this same frame.
    if (_nextScene) setNextScene();

    if (_openGLView) _renderer->clear();
    // Entries pushed and left over from the previous frame are dropped.
    _modelViewStack.resize(1);
    loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // A 2-D projection: design units to the whole view, y up.
    const Size win = getWinSize();
    // Orthographic from (0, 0) to the win size, depth -1024 to 1024.
    _projectionStack.resize(1);
    Mat4::createOrthographicOffCenter(0.0f, win.width, 0.0f, win.height, -1024.0f, 1024.0f,
                                      &_projectionStack[0]);
    if (_runningScene) {
        _runningScene->retain();  // handlers during the visit may replace it
        _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
        _runningScene->release();
    }
    _renderer->render();

    // Objects autoreleased during this frame are freed only after rendering.
    PoolManager::getInstance()->getCurrentPool()->clear();
    ++_totalFrames;

    // Cleared first so the frame counts as over when the end is finished; the guard clears it
    // again harmlessly.
    _inFrame = false;
    if (_endRequested) finishEnd();
}

void Director::end() {
    _endRequested = true;
    // Inside a frame, the end waits until stepFrame finishes that frame.
    if (!_inFrame) finishEnd();
}

void Director::finishEnd() {
    _endRequested = false;
    // Finishing twice does nothing, so the view is told to end at most once.
    if (_ended) return;
    _ended = true;
    if (_openGLView) _openGLView->end();
}

void Director::purge() {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (Scene* scene = _runningScene) {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        _runningScene = nullptr;
        scene->release();
    }
    // Only the running scene received exit and cleanup above; the stack is simply emptied.
    _scenesStack.clear();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAllWithMinPriority(Scheduler::PRIORITY_NON_SYSTEM_MIN);
    _scheduler->removeAllFunctionsToBePerformedInCocosThread();
    _eventDispatcher->removeAllEventListeners();
    // Objects released by the first drain may autorelease others.
    for (int i = 0; i < 4 && PoolManager::getInstance()->getCurrentPool()->size() > 0; ++i)
        PoolManager::getInstance()->drain();
    // With the flags reset and the last tick forgotten, runWithScene can start again and its first
    // frame uses the animation interval.
    resetMatrixStack();
    _paused = false;
    _endRequested = false;
    _ended = false;
    _haveLastTick = false;
}

}  // namespace cocos2d
