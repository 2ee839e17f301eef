// Scroll views: the container's offset, drags, zoom and their reports.
#include "extension/ScrollView.h"

#include "2d/LayerTouches.h"
#include "base/Autoreleased.h"
#include "base/Touch.h"
#include "extension/RefGuard.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace extension {

// The one key under which the animated-offset timer is scheduled and unscheduled.
const std::string ScrollView::kAnimationKey = "ScrollView.animatedOffset";

ScrollView* ScrollView::create() {
    return autoreleasedIfInit(new ScrollView(), &ScrollView::init);
}

ScrollView* ScrollView::create(Size size, Node* container) {
    return autoreleasedIfInit(new ScrollView(), &ScrollView::initWithViewSize, size, container);
}

ScrollView::~ScrollView() {
    stopListeningForTouches(this, _touchListener);
    // Setting the delegate to null drops the retain that holdInterface took when it was an engine
    // object.
    holdInterface<ScrollViewDelegate>(_delegate, nullptr);
}

bool ScrollView::init() {
    // A default view of 200 by 200 with no container, so initWithViewSize creates one.
    return initWithViewSize(Size(200.0f, 200.0f), nullptr);
}

namespace {
Size sanitized(Size size) {
    // A NaN, infinite or negative side becomes 0.
    if (!std::isfinite(size.width) || size.width < 0) size.width = 0;
    if (!std::isfinite(size.height) || size.height < 0) size.height = 0;
    return size;
}
}  // namespace

bool ScrollView::initWithViewSize(Size size, Node* container) {
    if (!Layer::init()) return false;
    size = sanitized(size);
    if (!container) {
        // The created container is anchored at its bottom-left and sized to the view, so it fits
        // the view exactly and cannot be dragged until its content size is set larger.
        container = Layer::create();
        if (!container) return false;
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint(Vec2(0.0f, 0.0f));
        container->setContentSize(size);
    }
    setViewSize(size);
    setContainer(container);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) {
    _viewSize = sanitized(size);
    // Goes through Node::setContentSize because this class's setContentSize sizes the container
    // instead.
    Node::setContentSize(_viewSize);
}

void ScrollView::setContainer(Node* container) {
    // Null, or the container already in use, leaves everything as it is.
    if (!container || container == _container) return;
    // The old container is removed with cleanup.
    if (_container) removeChild(_container, true);
    _container = container;
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2(0.0f, 0.0f));
    // A container that already has a parent is detached first so it can be added here.
    if (_container->getParent()) _container->removeFromParent();
    addChild(_container);
    if (_container->getParent() != this) {  // refused (it holds this view): keep the view usable
        _container = nullptr;
        return;
    }
    // Offset zero is the maximum offset: the container's bottom-left sits at the view's
    // bottom-left.
    _container->setPosition(Vec2(0.0f, 0.0f));
}

void ScrollView::setContentSize(const Size& size) {
    if (_container) _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return _container ? _container->getContentSize() : Size::ZERO;
}

void ScrollView::setDelegate(ScrollViewDelegate* delegate) {
    holdInterface(_delegate, delegate);
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    // Any old listener is removed first and the drag state reset, so no touch stays tracked across
    // a toggle.
    stopListeningForTouches(this, _touchListener);
    _dragging = false;
    _touchMoved = false;
    _trackedTouch = nullptr;
    if (!enabled) return;
    _touchListener = listenForTouches(this);
}

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!_container) return Vec2();
    const Size& content = _container->getContentSize();
    // A 200 by 200 view over 500 by 300 content at scale 1 gives a minimum of (-300, -100) against
    // the maximum of (0, 0).
    return Vec2(_viewSize.width - content.width * _container->getScaleX(),
                _viewSize.height - content.height * _container->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0.0f, 0.0f);
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 a = minContainerOffset(), b = maxContainerOffset();
    // Taking the min and max of both bounds covers content smaller than the view: 100 wide content
    // in a 200 wide view gives a minimum x of 100, so x stays from 0 to 100.
    offset.x = std::min(std::max(offset.x, std::min(a.x, b.x)), std::max(a.x, b.x));
    offset.y = std::min(std::max(offset.y, std::min(a.y, b.y)), std::max(a.y, b.y));
    return offset;
}

void ScrollView::placeContainer(Vec2 offset) {
    if (_container) _container->setPosition(offset);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!_container || !std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    // A bounceable view places the offset unclamped.
    if (!_bounceable) offset = clampOffset(offset);
    // Any running animation is stopped first, so only the new offset is applied.
    stopAnimatedScroll();
    if (animated) {
        _animationFrom = getContentOffset();
        _animationTo = offset;
        _animationElapsed = 0.0f;
        _animating = true;
        schedule(
            [this](float dt) {
                _animationElapsed += dt;
                // Linear from the start to the end offset: halfway through the duration the
                // container sits halfway between them.
                const float t = std::min(1.0f, _animationElapsed / kAnimationDuration);
                const Vec2 at = _animationFrom + (_animationTo - _animationFrom) * t;
                // Stopping before the last placement means the final callback places exactly the
                // end offset and unschedules the timer.
                if (t >= 1.0f) stopAnimatedScroll();
                // Keeps the view alive while the delegate's scroll report runs, since the delegate
                // may release it.
                RefGuard keep(this);
                placeContainer(at);
                onScrolled();
            },
            kAnimationKey);
        return;
    }
    RefGuard keep(this);
    placeContainer(offset);
    onScrolled();
}

void ScrollView::stopAnimatedScroll() {
    if (!_animating) return;
    _animating = false;
    unschedule(kAnimationKey);
}

float ScrollView::getZoomScale() const {
    return _container ? _container->getScale() : 1.0f;
}

void ScrollView::setZoomScale(float scale, bool /*animated*/) {
    setZoomScale(scale);
}

void ScrollView::setZoomScale(float scale) {
    if (!_container || !std::isfinite(scale) || scale <= 0) return;
    RefGuard keep(this);
    // The same scale moves nothing, but the zoom is still reported.
    if (scale != _container->getScale()) {
        // The content point under the view's centre stays there.
        const Vec2 centre(_viewSize.width / 2, _viewSize.height / 2);
        const Vec2 offset = getContentOffset();
        const float old = _container->getScale();
        // For a 200 by 200 view, an offset of (-50, 0) and scale 1, the centre shows content point
        // (150, 100); at scale 2 the new offset is (100 - 300, 100 - 200) = (-200, -100).
        const Vec2 contentPoint((centre.x - offset.x) / old, (centre.y - offset.y) / old);
        _container->setScale(scale);
        stopAnimatedScroll();
        // The new offset is placed without clamping.
        placeContainer(Vec2(centre.x - contentPoint.x * scale, centre.y - contentPoint.y * scale));
        onScrolled();
    }
    onZoomed();
}

void ScrollView::onScrolled() {
    if (!_delegate) return;
    // The delegate is kept alive while its callback runs, in case the callback replaces or
    // releases it.
    RefGuard keepDelegate(refOf(_delegate));
    _delegate->scrollViewDidScroll(this);
}

void ScrollView::onZoomed() {
    if (!_delegate) return;
    RefGuard keepDelegate(refOf(_delegate));
    _delegate->scrollViewDidZoom(this);
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // An invisible view queues nothing, so its clip would never be closed.
    if (!isVisible()) return;
    // The visit below works out the model-view the clip is read through.
    _clip.begin(renderer, this, getGlobalZOrder(), &_modelViewTransform, Rect(Vec2::ZERO, _viewSize));
    // The clip opens before and closes after the layer's visit, so the container and every other
    // child are drawn inside the view rectangle.
    Layer::visit(renderer, parentTransform, parentFlags);
    _clip.end(renderer);
}

Rect ScrollView::getViewRect() const {
    const Vec2 a = convertToWorldSpace(Vec2(0.0f, 0.0f));
    const Vec2 b = convertToWorldSpace(Vec2(_viewSize.width, _viewSize.height));
    // Taking min and fabs keeps the rectangle's origin at its lower-left and its size non-negative
    // even when the view's world transform flips an axis.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool ScrollView::hasVisibleParents() const {
    return isVisibleWithParents(this);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* /*event*/) {
    // Only one touch is tracked at a time; a second touch is refused while one is held.
    if (!touch || !_container || _trackedTouch || !hasVisibleParents() ||
        !getViewRect().containsPoint(touch->getLocation()))
        return false;
    stopAnimatedScroll();
    _trackedTouch = touch;
    // The start point measures the move threshold; the last point measures each drag step.
    _touchStart = _touchPoint = convertTouchToNodeSpace(touch);
    _dragging = true;
    _touchMoved = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!touch || touch != _trackedTouch || !_container) return;
    const Vec2 point = convertTouchToNodeSpace(touch);
    if (!_touchMoved) {
        // Until a touch travels the threshold from its start nothing scrolls; the first step past
        // it then moves by the full distance from the start.
        if (point.distance(_touchStart) < kMoveThreshold) return;
        _touchMoved = true;
    }
    // Each step moves the content by the distance since the previous point.
    Vec2 delta = point - _touchPoint;
    _touchPoint = point;
    if (_direction == Direction::HORIZONTAL) delta.y = 0;
    if (_direction == Direction::VERTICAL) delta.x = 0;
    // With no direction nothing scrolls, but the touch stays tracked until it ends.
    if (_direction == Direction::NONE) return;
    // Content that fits in the view along an axis stays where it is on that axis.
    const Size& content = _container->getContentSize();
    if (content.width * _container->getScaleX() <= _viewSize.width) delta.x = 0;
    if (content.height * _container->getScaleY() <= _viewSize.height) delta.y = 0;
    const Vec2 current = getContentOffset();
    // Drags are always clamped, whether or not the view is bounceable.
    const Vec2 next = clampOffset(current + delta);
    // A step that leaves the offset where it was sends no scroll report.
    if (next == current) return;
    RefGuard keep(this);
    placeContainer(next);
    onScrolled();
}

void ScrollView::onTouchEnded(Touch* touch, Event* /*event*/) {
    // Ending a touch other than the tracked one changes nothing.
    if (touch != _trackedTouch) return;
    _trackedTouch = nullptr;
    _dragging = false;
    _touchMoved = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    // A cancel is handled exactly like an end.
    onTouchEnded(touch, event);
}

}  // namespace extension
}  // namespace cocos2d
