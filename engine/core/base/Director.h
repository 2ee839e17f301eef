// The Director: owns the frame loop, the running scene, the matrix stacks and the per-frame services.
#pragma once

#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Vec2.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace cocos2d {

class ActionManager;
class Console;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW, MATRIX_STACK_PROJECTION, MATRIX_STACK_TEXTURE };

class Director : public Ref {
public:
    // Design size used while no view is set.
    static constexpr float kDefaultWidth = 960.0f;
    static constexpr float kDefaultHeight = 640.0f;

    static Director* getInstance();

    // Retains the view.
    void setOpenGLView(GLView* openGLView);
    GLView* getOpenGLView() const { return _openGLView; }

    double getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(double interval);

    // With nothing running the scene runs at once (enter events included); otherwise it replaces the running
    // one. A scene that is some node's child cannot run (it would be drawn and entered twice), nor can one
    // already on the stack below the top: each of these is refused with a log line.
    void runWithScene(Scene* scene);
    // Switches after the next frame's scheduler step: the running scene gets its exit-transition and exit
    // events and is cleaned up, then the new one gets its enter and enter-transition events. Replacing the
    // running scene with itself changes nothing.
    void replaceScene(Scene* scene);
    // Like replaceScene, but the covered scene stays on the stack, paused and not cleaned up.
    void pushScene(Scene* scene);
    // Back to the scene below (the popped one exits and is cleaned up); with none left the Director ends.
    void popScene();
    // Runs the scene alone, before the call returns: a pending switch is dropped, the running scene exits,
    // every other scene on the stack is cleaned up and the scene enters (unless it was running already). For
    // a host that must have its own scene back at once.
    void runSceneAlone(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    // Whether the scene runs, is about to, or waits on the stack.
    bool holdsScene(const Scene* scene) const;

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }
    // The line console, made on first use; it listens only once told to.
    Console* getConsole();
    TextureCache* getTextureCache() const { return _textureCache; }

    // The design size (the default without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // View (y down) to scene (y up) coordinates and back.
    Vec2 convertToGL(const Vec2& point) const;

    void pushMatrix(MATRIX_STACK_TYPE type);
    // The base entry is never popped.
    void popMatrix(MATRIX_STACK_TYPE type);
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    const Mat4& getMatrix(MATRIX_STACK_TYPE type) const;
    void resetMatrixStack();

    // One frame with a measured delta (capped) when a view is set, the animation interval otherwise.
    void mainLoop();
    // One frame: scheduler (system updates first), pending scene switch, visit and render, pool drain.
    void stepFrame(float dt);
    // Stops after the current frame: the view is told to end.
    void end();
    bool isEnded() const { return _ended; }
    // Test and tool reset: the scenes leave (exit and cleanup), every schedule, action and listener goes, the
    // pool drains and the Director can run again.
    void purge();

    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    unsigned int getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

private:
    Director();
    ~Director() override;
    void setNextScene();
    // The log line and false when the scene may not be switched to; `topMayHoldIt` lets a replacement of
    // the stack's top name that scene.
    bool mayRun(Scene* scene, const char* caller, bool topMayHoldIt) const;
    // Holds the scene as the one the next frame switches to.
    void queueNextScene(Scene* scene);
    void finishEnd();
    std::vector<Mat4>& stack(MATRIX_STACK_TYPE type);
    const std::vector<Mat4>& stack(MATRIX_STACK_TYPE type) const;

    GLView* _openGLView = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
    Console* _console = nullptr;
    TextureCache* _textureCache = nullptr;

    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    Vector<Scene*> _scenesStack;

    double _animationInterval = 1.0 / 60.0;
    float _deltaTime = 0;
    unsigned int _totalFrames = 0;
    bool _paused = false;
    bool _endRequested = false;
    bool _ended = false;
    bool _inFrame = false;
    bool _haveLastTick = false;
    std::chrono::steady_clock::time_point _lastTick;

    std::vector<Mat4> _modelViewStack;
    std::vector<Mat4> _projectionStack;
    std::vector<Mat4> _textureStack;
};

}  // namespace cocos2d
