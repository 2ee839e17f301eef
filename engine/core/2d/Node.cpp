// The scene-graph node.
#include "2d/Node.h"

#include "2d/Action.h"
#include "2d/ActionManager.h"
#include "2d/Component.h"
#include "2d/Scene.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "base/Touch.h"
#include "renderer/GLProgram.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace cocos2d {

namespace {
// Shared by all nodes; each addChild and reorderChild raises it, so among children with equal z
// the later one sorts after.
unsigned int g_globalOrderOfArrival = 0;

// Multiplying by this turns degrees into radians; dividing turns radians back into degrees.
constexpr float kDegToRad = 0.01745329252f;

}  // namespace

Node* Node::create() {
    return autoreleasedIfInit(new Node(), &Node::init);
}

Node::Node() : _displayedColor(Color3B::WHITE), _realColor(Color3B::WHITE) {
    Director* director = Director::getInstance();
    // Each service is retained for the node's whole life, so the destructor can still unregister
    // the node from it.
    setRetained(_scheduler, director->getScheduler());
    setRetained(_actionManager, director->getActionManager());
    setRetained(_eventDispatcher, director->getEventDispatcher());
}

Node::~Node() {
    if (_updateScriptHandler) {
        ScriptEngineManager::releaseScriptHandler(_updateScriptHandler);
        _updateScriptHandler = 0;
    }
    if (_userObject) _userObject->release();
    if (_glProgram) _glProgram->release();

    // Clears the back pointer so no child keeps pointing at this node once it is gone.
    for (Node* child : _children)
        child->_parent = nullptr;
    // Components are detached while the node is still whole, before the services are released.
    removeAllComponents();

    // A node that dies while scheduled or listened to must leave nothing behind that could call into it.
    if (_actionManager) {
        _actionManager->removeAllActionsFromTarget(this);
        _actionManager->release();
    }
    if (_scheduler) {
        _scheduler->unscheduleAllForTarget(this);
        _scheduler->release();
    }
    if (_eventDispatcher) {
        _eventDispatcher->removeEventListenersForTarget(this);
        _eventDispatcher->release();
    }
}

bool Node::init() {
    return true;
}

// ---- order ----

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    // Goes through the parent, which also marks its order dirty and gives the child a new arrival
    // number; with no parent only the value changes.
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

void Node::setOrderOfArrival(unsigned int orderOfArrival) {
    _orderOfArrival = orderOfArrival;
}

// ---- transform ----

void Node::setPosition(const Vec2& position) {
    _position = position;
    // A plain position ends normalized positioning, so a later reparent will not recompute it.
    _usingNormalizedPosition = false;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

void Node::setPositionZ(float z) {
    _positionZ = z;
    markTransformDirty();
}

void Node::setPosition3D(const Vec3& position) {
    setPositionZ(position.z);
    setPosition(Vec2(position.x, position.y));
}

void Node::setNormalizedPosition(const Vec2& position) {
    _normalizedPosition = position;
    _usingNormalizedPosition = true;
    // Without a parent the position is left as is; setParent computes it on attach. Example:
    // parent 200×100 and (0.5, 0.25) give (100, 25).
    if (_parent) {
        const Size& s = _parent->getContentSize();
        _position.set(s.width * position.x, s.height * position.y);
    }
    markTransformDirty();
}

void Node::setScale(float scale) {
    // The one-value form scales Z too; the two-value form leaves Z alone.
    _scaleZ = scale;
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleZ(float scaleZ) {
    _scaleZ = scaleZ;
    markTransformDirty();
}

void Node::setRotation(float rotation) {
    // Equal skews give a plain rotation; clearing the 3D angles sends the transform down its 2D
    // path.
    _rotationZ_X = _rotationZ_Y = rotation;
    _rotationX = _rotationY = 0;
    markTransformDirty();
}

void Node::setRotationSkewX(float rotationX) {
    _rotationZ_X = rotationX;
    markTransformDirty();
}

void Node::setRotationSkewY(float rotationY) {
    _rotationZ_Y = rotationY;
    markTransformDirty();
}

Vec3 Node::getRotation3D() const {
    return Vec3(_rotationX, _rotationY, _rotationZ_X);
}

void Node::setRotationQuat(const Quaternion& quat) {
    // Euler angles (degrees) of the quaternion, so the getters and the transform agree.
    float x = quat.x, y = quat.y, z = quat.z, w = quat.w;
    float rx = std::atan2(2.f * (w * x + y * z), 1.f - 2.f * (x * x + y * y));
    // Clamped because rounding can push the value just outside [-1, 1], where asin returns NaN.
    float sy = std::max(-1.0f, std::min(1.0f, 2.f * (w * y - z * x)));
    float ry = std::asin(sy);
    float rz = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (y * y + z * z));
    _rotationX = rx / kDegToRad;
    _rotationY = ry / kDegToRad;
    // Negated because node Z rotation is clockwise; both skew angles get it, as in setRotation.
    // The identity quaternion (0,0,0,1) gives all zeros.
    _rotationZ_X = _rotationZ_Y = -rz / kDegToRad;
    markTransformDirty();
}

Quaternion Node::getRotationQuat() const {
    // The inverse of setRotationQuat: the Z angle is negated back and the half angles are combined
    // in X, Y, Z order.
    float halfRadx = _rotationX * kDegToRad / 2.f, halfRady = _rotationY * kDegToRad / 2.f,
          halfRadz = -_rotationZ_X * kDegToRad / 2.f;
    float coshalfRadx = std::cos(halfRadx), sinhalfRadx = std::sin(halfRadx),
          coshalfRady = std::cos(halfRady), sinhalfRady = std::sin(halfRady),
          coshalfRadz = std::cos(halfRadz), sinhalfRadz = std::sin(halfRadz);
    return Quaternion(sinhalfRadx * coshalfRady * coshalfRadz - coshalfRadx * sinhalfRady * sinhalfRadz,
                      coshalfRadx * sinhalfRady * coshalfRadz + sinhalfRadx * coshalfRady * sinhalfRadz,
                      coshalfRadx * coshalfRady * sinhalfRadz - sinhalfRadx * sinhalfRady * coshalfRadz,
                      coshalfRadx * coshalfRady * coshalfRadz + sinhalfRadx * sinhalfRady * sinhalfRadz);
}

void Node::setSkewX(float skewX) {
    _skewX = skewX;
    markTransformDirty();
}

void Node::setSkewY(float skewY) {
    _skewY = skewY;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& point) {
    _anchorPoint = point;
    // The anchor in points follows the content size: 100×50 with anchor (0.5, 0.5) gives (50, 25).
    _anchorPointInPoints.set(_contentSize.width * point.x, _contentSize.height * point.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    // Kept in step with the anchor: resizing 100×50 to 200×50 at anchor (0.5, 0.5) moves the
    // anchor point from (50, 25) to (100, 25).
    _anchorPointInPoints.set(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setAdditionalTransform(const Mat4* additionalTransform) {
    _useAdditionalTransform = additionalTransform != nullptr;
    // Null turns the extra transform off and resets the stored matrix to identity.
    _additionalTransform = additionalTransform ? *additionalTransform : Mat4::IDENTITY;
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& t) {
    Mat4 m;
    CGAffineToGL(t, m.m);
    setAdditionalTransform(&m);
}

// Translation to the position, rotation (clockwise degrees; x and y skewed separately), skew, scale, then the
// anchor moved to the origin.
const Mat4& Node::getNodeToParentTransform() const {
    // Cached until a setter calls markTransformDirty; only this method clears the dirty flag.
    if (!_transformDirty) return _transform;

    float x = _position.x, y = _position.y, z = _positionZ;
    // Position then places the bottom-left corner: with an anchor at (50, 25) and position (10,
    // 10) the translation is (60, 35), which cancels the anchor shift below.
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    Mat4 translate;
    Mat4::createTranslation(x, y, z, &translate);

    Mat4 rotation;
    // Any 3D angle uses the full quaternion rotation; otherwise the 2D matrix below is built
    // directly.
    if (_rotationX != 0 || _rotationY != 0) {
        Mat4::createRotation(getRotationQuat(), &rotation);
    } else {
        // Negated for clockwise degrees. The x axis turns by the Y skew and the y axis by the X
        // skew, so equal angles give a plain rotation.
        float radX = -_rotationZ_X * kDegToRad, radY = -_rotationZ_Y * kDegToRad;
        float cx = std::cos(radX), sx = std::sin(radX), cy = std::cos(radY), sy = std::sin(radY);
        rotation.m[0] = cy;
        rotation.m[1] = sy;
        rotation.m[4] = -sx;
        rotation.m[5] = cx;
    }

    Mat4 skew;
    if (_skewX != 0 || _skewY != 0) {
        // Skew angles are in degrees: 45 gives a shear factor of tan 45° = 1.
        skew.m[1] = std::tan(_skewY * kDegToRad);
        skew.m[4] = std::tan(_skewX * kDegToRad);
    }

    Mat4 scale;
    Mat4::createScale(_scaleX, _scaleY, _scaleZ, &scale);

    Mat4 anchor;
    Mat4::createTranslation(-_anchorPointInPoints.x, -_anchorPointInPoints.y, 0, &anchor);

    // Read from the right for a point: the anchor moves to the origin first, then scale, skew,
    // rotation and translation apply, so the anchor lands at the position.
    _transform = translate * rotation * skew * scale * anchor;
    // On the right, so the additional transform acts on node-space points before the anchor shift.
    if (_useAdditionalTransform) _transform = _transform * _additionalTransform;
    _transformDirty = false;
    return _transform;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Climbs to the root, putting each ancestor's transform on the left.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().getInversed();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return PointApplyTransform(worldPoint, getWorldToNodeTransform());
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return PointApplyTransform(nodePoint, getNodeToWorldTransform());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // The content rectangle mapped into the parent's space, so under rotation or skew it is the
    // enclosing box.
    return RectApplyTransform(Rect(0, 0, _contentSize.width, _contentSize.height),
                              getNodeToParentTransform());
}

Mat4 Node::transform(const Mat4& parentTransform) const {
    return parentTransform * getNodeToParentTransform();
}

// ---- colour ----

void Node::setOpacity(GLubyte opacity) {
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(GLubyte parentOpacity) {
    // Scaled by the parent's shown opacity: real 200 under 128 gives 200·128/255 ≈ 100.39,
    // truncated to 100.
    _displayedOpacity = static_cast<GLubyte>(_realOpacity * parentOpacity / 255.0);
    // Children get the new value only while cascading is on; otherwise they keep what they had.
    if (_cascadeOpacityEnabled)
        for (Node* child : _children)
            child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateCascadeOpacity() {
    GLubyte parentOpacity = 255;
    // A parent that does not cascade counts as full opacity, 255.
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::setColor(const Color3B& color) {
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Per channel, as with opacity: a parent channel of 255 leaves this node's channel unchanged.
    _displayedColor.r = static_cast<GLubyte>(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = static_cast<GLubyte>(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = static_cast<GLubyte>(_realColor.b * parentColor.b / 255.0);
    if (_cascadeColorEnabled)
        for (Node* child : _children)
            child->updateDisplayedColor(_displayedColor);
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

// ---- tree ----

void Node::addChild(Node* child) {
    // Keeps the child's own z order and name; no tag is set.
    addChild(child, child ? child->_localZOrder : 0, child ? child->_name : "");
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_name : "");
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChildHelper(child, localZOrder, tag, "", true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // Only the name is applied; the child's tag is left as it was.
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

namespace {

// Levels below the node down to its deepest descendant, counting at most up to limit + 1. Walked without
// recursion: it must not need the stack depth that it is there to bound.
int heightUpTo(const Node* node, int limit) {
    struct Level {
        const Node* node;
        ssize_t next;
    };
    // Each entry is a node on the current path and the index of its next child to visit.
    std::vector<Level> path{{node, 0}};
    int height = 0;
    while (!path.empty()) {
        Level& level = path.back();
        const Vector<Node*>& children = level.node->getChildren();
        if (level.next >= children.size()) {
            path.pop_back();
            continue;
        }
        const Node* child = children.at(level.next++);
        // The child sits one level below the back of the path: a child of the start node has depth
        // 1, a grandchild depth 2.
        const int depth = static_cast<int>(path.size());
        height = std::max(height, depth);
        // Once past the limit the exact height no longer matters, so the walk never goes deeper
        // than limit + 1.
        if (height > limit) return height;
        path.push_back({child, 0});
    }
    return height;
}

}  // namespace

const char* Node::structuralRefusal(const Node* child) const {
    if (!child) return nullptr;
    if (const auto* scene = dynamic_cast<const Scene*>(child))
        if (scene->isRunning() || Director::getInstance()->holdsScene(scene))
            return "a scene that is running or on the Director's scene stack cannot be a child";
    int depth = 0;  // this node's levels below its root
    for (const Node* p = _parent; p; p = p->_parent)
        ++depth;
    static_assert(kMaxTreeDepth == 1024, "the refusal names the limit");
    // The child's deepest descendant would sit at depth + 1 + height. Under a node at depth 1023 a
    // leaf lands at 1024 and is allowed; a child with one child of its own reaches 1025 and is
    // refused.
    if (depth + 1 + heightUpTo(child, kMaxTreeDepth) > kMaxTreeDepth)
        return "the tree would be more than 1024 levels deep";
    return nullptr;
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: child already has a parent");
        return;
    }
    // Walks from this node to the root: adding this node or any of its ancestors would make a
    // cycle.
    for (const Node* p = this; p; p = p->_parent)
        if (p == child) {
            log("Node::addChild: a node cannot be added under itself");
            return;
        }
    if (const char* refusal = structuralRefusal(child)) {
        log("Node::addChild: %s", refusal);
        return;
    }
    // Only appended and marked dirty; sortAllChildren settles the order before the next visit.
    insertChild(child, localZOrder);
    if (setTag)
        child->setTag(tag);
    else
        child->setName(name);
    // The parent is set before onEnter so enter handlers see the tree, and a normalized position
    // is resolved against this node's size.
    child->setParent(this);
    child->setOrderOfArrival(++g_globalOrderOfArrival);

    if (_running) {
        child->onEnter();
        // Only a finished transition passes the second event on (a node entering mid-transition gets it
        // later).
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
    // Recomputed from this node down so the new child picks up the cascaded colour and opacity.
    if (_cascadeColorEnabled) updateCascadeColor();
    if (_cascadeOpacityEnabled) updateCascadeOpacity();
}

void Node::insertChild(Node* child, int z) {
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->_localZOrder = z;
}

Node* Node::getChildByTag(int tag) const {
    // Returns the first child with the tag; INVALID_TAG never matches.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // An empty name matches nothing; otherwise the first child with exactly that name is returned.
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

void Node::setParent(Node* parent) {
    _parent = parent;
    markTransformDirty();
    // Resolves a normalized position against the new parent's content size.
    if (_usingNormalizedPosition && parent) setNormalizedPosition(_normalizedPosition);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || _children.empty()) return;
    ssize_t index = _children.getIndex(child);
    if (index != -1) detachChild(child, index, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit handlers may add or remove children: work on a retained copy and detach what is still ours.
    Vector<Node*> children = _children;
    for (Node* child : children) {
        // Skips children that an earlier exit handler already moved elsewhere.
        if (child->_parent != this) continue;
        removeChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, ssize_t /*index*/, bool doCleanup) {
    child->retain();  // the exit handlers run while the child may be held only by this list
    if (_running) {
        // Exit events are sent only while running: transition start first, then exit, each through
        // the whole subtree.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Cleanup stops actions and timers through the subtree; passing false keeps them for a later
    // re-add.
    if (doCleanup) child->cleanup();
    // A handler may already have moved or removed it.
    ssize_t index = _children.getIndex(child);
    // Checked again after the handlers, since the index passed in may be stale.
    if (index != -1 && child->_parent == this) {
        child->setParent(nullptr);
        _children.erase(index);
    }
    // This may destroy the child if the list held its last reference.
    child->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    _reorderChildDirty = true;
    // A fresh arrival number puts the reordered child after its peers with equal z.
    child->setOrderOfArrival(++g_globalOrderOfArrival);
    child->_localZOrder = localZOrder;
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    // Stable and keyed on z, then arrival: at equal z 0, a child with arrival 3 draws before one
    // with 5.
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

void Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const {
    if (name.empty() || !callback) return;
    std::string search = name;
    bool recursive = false;
    // A leading "//" searches the whole subtree and must be followed by a name.
    if (search.size() > 2 && search.compare(0, 2, "//") == 0) {
        recursive = true;
        search = search.substr(2);
    }
    const Node* from = this;
    // Each leading ".." climbs one parent, with an optional "/" after it: "../x" searches the
    // parent's children for "x". Climbing past the root ends the search.
    while (search.size() >= 2 && search.compare(0, 2, "..") == 0) {
        from = from->_parent;
        if (!from) return;
        search = search.size() > 3 && search[2] == '/' ? search.substr(3) : search.substr(2);
    }
    // A pattern made only of ".." parts hands the ancestor reached to the callback itself.
    if (search.empty()) {
        callback(const_cast<Node*>(from));
        return;
    }
    // Depth-first over a retained copy, so the callback may change the tree.
    std::function<bool(const Node*)> walk = [&](const Node* node) -> bool {
        Vector<Node*> children = node->_children;
        for (Node* child : children) {
            // A callback that answers true stops the whole search; names must match exactly.
            if (child->_name == search && callback(child)) return true;
            if (recursive && walk(child)) return true;
        }
        return false;
    };
    walk(from);
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->_parent)
        top = top->_parent;
    // Null when the root is not a Scene, such as a subtree not yet attached.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::setUserObject(Ref* userObject) {
    setRetained(_userObject, userObject);
}

void Node::setGLProgram(GLProgram* glProgram) {
    setRetained(_glProgram, glProgram);
}

// ---- life cycle ----

void Node::onEnter() {
    // Reset here; onEnterTransitionDidFinish sets it once the transition ends.
    _isTransitionFinished = false;
    Vector<Node*> children = _children;
    // Children enter before this node is resumed and marked running; components follow the
    // children.
    for (Node* child : children)
        child->onEnter();
    for (Component* c : Vector<Component*>(_components))
        c->onEnter();
    // Resumes the actions and timers that were added paused while the node was off stage.
    resume();
    _running = true;
    ScriptEngineManager::sendNodeEventToLua(this, kNodeOnEnter);
}

void Node::onEnterTransitionDidFinish() {
    _isTransitionFinished = true;
    Vector<Node*> children = _children;
    for (Node* child : children)
        child->onEnterTransitionDidFinish();
    ScriptEngineManager::sendNodeEventToLua(this, kNodeOnEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children = _children;
    for (Node* child : children)
        child->onExitTransitionDidStart();
    ScriptEngineManager::sendNodeEventToLua(this, kNodeOnExitTransitionDidStart);
}

void Node::onExit() {
    // The reverse of onEnter: components first, then this node pauses, then the children exit.
    for (Component* c : Vector<Component*>(_components))
        c->onExit();
    pause();
    _running = false;
    Vector<Node*> children = _children;
    for (Node* child : children)
        child->onExit();
    ScriptEngineManager::sendNodeEventToLua(this, kNodeOnExit);
}

void Node::cleanup() {
    // Actions, the update and all timers stop for this node, then for each descendant in turn.
    stopAllActions();
    unscheduleUpdate();  // also lets go of the script update handler
    unscheduleAllCallbacks();
    ScriptEngineManager::sendNodeEventToLua(this, kNodeOnCleanup);
    Vector<Node*> children = _children;
    for (Node* child : children)
        child->cleanup();
}

// ---- drawing ----

void Node::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // An ancestor's dirty flag passes down, so descendants know their world transform moved even
    // when their own is clean.
    uint32_t flags = parentFlags | (_transformDirty ? static_cast<uint32_t>(FLAGS_TRANSFORM_DIRTY) : 0u);
    _modelViewTransform = transform(parentTransform);

    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // Loaded onto the Director's model-view stack for draw code, and popped at the end.
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    sortAllChildren();
    // Draw handlers may change the tree: visit a retained copy.
    Vector<Node*> children = _children;
    ssize_t i = 0;
    // After sorting, children with negative z come first and draw behind this node; the rest draw
    // after it, in front.
    for (; i < children.size() && children.at(i)->_localZOrder < 0; ++i)
        children.at(i)->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
    for (; i < children.size(); ++i)
        children.at(i)->visit(renderer, _modelViewTransform, flags);

    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// ---- services ----

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action || !_actionManager) return action;
    // Added paused while the node is not running; the resume in onEnter starts it.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (_actionManager) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (_actionManager && tag != Action::INVALID_TAG) _actionManager->removeActionByTag(tag, this);
}

ssize_t Node::getNumberOfRunningActions() const {
    return _actionManager ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- timers ----

bool Node::isScheduled(const std::string& key) const {
    return _scheduler && _scheduler->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Paused while off stage, as with actions.
    if (_scheduler) _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::scheduleUpdateWithPriorityLua(int handler, int priority) {
    // Releases any earlier script handler first, so only one is held.
    unscheduleUpdate();
    _updateScriptHandler = handler;
    scheduleUpdateWithPriority(priority);
}

void Node::unscheduleUpdate() {
    if (_scheduler) _scheduler->unscheduleUpdate(this);
    // Component updates run through this update, so the flag is cleared and addComponent will
    // schedule again.
    _componentsUpdating = false;
    if (_updateScriptHandler) {
        ScriptEngineManager::releaseScriptHandler(_updateScriptHandler);
        _updateScriptHandler = 0;
    }
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    if (_scheduler) _scheduler->schedule(selector, this, 0.0f, 0, delay, !_running);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    // An interval of 0 runs each frame, repeating until unscheduled.
    schedule(callback, 0.0f, CC_REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    if (_scheduler) _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Repeat 0 means a single call after the delay.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (_scheduler) _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
    _componentsUpdating = false;
}

void Node::resume() {
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager) _actionManager->resumeTarget(this);
}

void Node::pause() {
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager) _actionManager->pauseTarget(this);
}

void Node::update(float delta) {
    // The script handler runs before the components.
    if (_updateScriptHandler) {
        if (ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists())
            engine->executeSchedule(_updateScriptHandler, delta, this);
    }
    if (!_components.empty()) {
        // Works on a retained copy; the owner check skips components removed during the loop.
        Vector<Component*> components = _components;
        for (Component* c : components)
            if (c->isEnabled() && c->getOwner() == this) c->update(delta);
    }
}

// ---- components ----

Component* Node::getComponent(const std::string& name) {
    for (Component* c : _components)
        if (c->getName() == name) return c;
    return nullptr;
}

bool Node::addComponent(Component* component) {
    // Refuses a component already owned by any node, this one included.
    if (!component || component->getOwner()) return false;
    if (getComponent(component->getName())) {
        log("Node::addComponent: a component named '%s' already exists", component->getName().c_str());
        return false;
    }
    _components.pushBack(component);
    component->setOwner(this);
    component->onAdd();
    if (_running) component->onEnter();
    // Components are updated from the node's own update; a script update already runs it.
    if (!_componentsUpdating && !_updateScriptHandler) scheduleUpdateWithPriority(0);
    _componentsUpdating = true;
    return true;
}

bool Node::removeComponent(const std::string& name) {
    return removeComponent(getComponent(name));
}

bool Node::removeComponent(Component* component) {
    if (!component) return false;
    ssize_t index = _components.getIndex(component);
    if (index == -1) return false;
    // Held across the handlers, since erasing may drop the last reference.
    component->retain();
    if (_running) component->onExit();
    component->onRemove();
    component->setOwner(nullptr);
    _components.erase(index);
    component->release();
    return true;
}

void Node::removeAllComponents() {
    // Removes from the back until the list is empty, so each removal sees the list as it is.
    while (!_components.empty())
        removeComponent(_components.back());
}

}  // namespace cocos2d
