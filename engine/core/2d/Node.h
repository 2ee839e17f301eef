// The scene-graph node: children ordered by z and arrival, transform, life cycle with script events, and the
// node's share of the scheduler, the action manager, the event dispatcher and its components.
#pragma once

#include "base/Ref.h"
#include "base/Scheduler.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

#include <cstdint>
#include <functional>
#include <string>

namespace cocos2d {

class Action;
class ActionManager;
class Component;
class EventDispatcher;
class GLProgram;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static const int INVALID_TAG = -1;
    enum {
        FLAGS_TRANSFORM_DIRTY = (1 << 0),
        FLAGS_CONTENT_SIZE_DIRTY = (1 << 1),
        FLAGS_RENDER_AS_3D = (1 << 3),
        FLAGS_DIRTY_MASK = (FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY),
    };

    static Node* create();

    Node();
    ~Node() override;
    virtual bool init();

    // ---- order ----
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
    float getGlobalZOrder() const { return _globalZOrder; }
    void setOrderOfArrival(unsigned int orderOfArrival);
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    // ---- transform ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionZ(float z);
    void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
    void setNormalizedPosition(const Vec2& position);

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    virtual void setScaleZ(float scaleZ);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    float getScaleZ() const { return _scaleZ; }

    // Degrees, clockwise.
    virtual void setRotation(float rotation);
    float getRotation() const { return _rotationZ_X; }
    void setRotationSkewX(float rotationX);
    void setRotationSkewY(float rotationY);
    float getRotationSkewX() const { return _rotationZ_X; }
    float getRotationSkewY() const { return _rotationZ_Y; }
    Vec3 getRotation3D() const;
    void setRotationQuat(const Quaternion& quat);
    Quaternion getRotationQuat() const;
    void setSkewX(float skewX);
    void setSkewY(float skewY);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& contentSize);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    void setAdditionalTransform(const Mat4* additionalTransform);
    void setAdditionalTransform(const AffineTransform& additionalTransform);

    virtual const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Rect getBoundingBox() const;

    // ---- colour (state only) ----
    virtual void setOpacity(GLubyte opacity);
    GLubyte getOpacity() const { return _realOpacity; }
    GLubyte getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacityEnabled = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColorEnabled = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    void setOpacityModifyRGB(bool value) { _opacityModifyRGB = value; }
    bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    // ---- tree ----
    // The most levels a node may lie below the root of its tree. Far beyond any screen (a layout file holds
    // at most 64), and shallow enough that the recursive walks (enter, exit, visit, cleanup) stay far from
    // the end of the stack.
    static const int kMaxTreeDepth = 1024;
    // A child is refused, with a log line, when it is null, has a parent, is this node or one of its
    // ancestors, or for a structuralRefusal.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Why the child under this node would break the scene graph, or null: a scene that runs or that the
    // Director holds (it would be entered and drawn twice), or a tree that grows below kMaxTreeDepth.
    const char* structuralRefusal(const Node* child) const;
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return static_cast<T>(getChildByName(name));
    }
    // Children in the order of their last sort (z order, then arrival) once sortAllChildren ran.
    Vector<Node*>& getChildren() { return _children; }
    const Vector<Node*>& getChildren() const { return _children; }
    ssize_t getChildrenCount() const { return _children.size(); }
    virtual void setParent(Node* parent);
    Node* getParent() const { return _parent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();
    // Children named `name` (a plain name; "//" at the start searches every descendant; ".." climbs to the
    // parent); the callback returns true to stop.
    virtual void enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const;
    // The scene this node is under, or null.
    virtual Scene* getScene() const;

    virtual void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    virtual void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }
    // Retained while set.
    void setUserObject(Ref* userObject);
    Ref* getUserObject() const { return _userObject; }
    // The shader program the node draws with; retained while set.
    void setGLProgram(GLProgram* glProgram);
    GLProgram* getGLProgram() const { return _glProgram; }

    // ---- life cycle ----
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops actions and timers, recursively.
    virtual void cleanup();

    // ---- drawing ----
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);

    // ---- services ----
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    ActionManager* getActionManager() const { return _actionManager; }
    Scheduler* getScheduler() const { return _scheduler; }

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;

    // ---- timers ----
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    // Each frame calls the script engine's schedule hook with `handler`; the handler is released by
    // unscheduleUpdate, by a later call, or when the node dies.
    void scheduleUpdateWithPriorityLua(int handler, int priority);
    void unscheduleUpdate();
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // Timers and actions of the node.
    virtual void resume();
    virtual void pause();
    virtual void update(float delta);

    // ---- components ----
    Component* getComponent(const std::string& name);
    virtual bool addComponent(Component* component);
    virtual bool removeComponent(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();

protected:
    void insertChild(Node* child, int z);
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    void detachChild(Node* child, ssize_t index, bool doCleanup);
    void updateCascadeOpacity();
    void updateCascadeColor();
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    Mat4 transform(const Mat4& parentTransform) const;
    void markTransformDirty() { _transformDirty = true; }

    // Tree
    Node* _parent = nullptr;
    Vector<Node*> _children;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    unsigned int _orderOfArrival = 0;
    bool _reorderChildDirty = false;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    GLProgram* _glProgram = nullptr;

    // Transform
    Vec2 _position;
    float _positionZ = 0;
    float _scaleX = 1, _scaleY = 1, _scaleZ = 1;
    float _rotationX = 0, _rotationY = 0;
    float _rotationZ_X = 0, _rotationZ_Y = 0;
    Quaternion _rotationQuat;
    float _skewX = 0, _skewY = 0;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    bool _useAdditionalTransform = false;
    Mat4 _additionalTransform;
    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    Mat4 _modelViewTransform;
    Vec2 _normalizedPosition;
    bool _usingNormalizedPosition = false;

    // Colour
    GLubyte _displayedOpacity = 255, _realOpacity = 255;
    Color3B _displayedColor, _realColor;
    bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false, _opacityModifyRGB = false;

    // Life cycle and services
    bool _running = false;
    bool _isTransitionFinished = false;
    int _updateScriptHandler = 0;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Vector<Component*> _components;
    bool _componentsUpdating = false;  // the node scheduled its update for its components
};

}  // namespace cocos2d
