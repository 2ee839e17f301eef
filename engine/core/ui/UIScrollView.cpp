// Scroll views: the inner container, dragging, jumps and timed scrolls with their events.
#include "ui/UIScrollView.h"

#include "base/Autoreleased.h"
#include "base/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

namespace {
// Naming the timer lets stopAutoScroll cancel just this one.
const char* const kAutoScrollKey = "ui.ScrollView.autoScroll";

// BOTH counts for either axis, NONE for neither.
bool scrollsVertically(ScrollView::Direction direction) {
    return direction == ScrollView::Direction::VERTICAL || direction == ScrollView::Direction::BOTH;
}

bool scrollsHorizontally(ScrollView::Direction direction) {
    return direction == ScrollView::Direction::HORIZONTAL || direction == ScrollView::Direction::BOTH;
}
}  // namespace

ScrollView* ScrollView::create() {
    return autoreleasedIfInit(new ScrollView(), &ScrollView::init);
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _innerContainer = Layout::create();
    if (!_innerContainer) return false;
    // Layout::addChild is called directly because this class's addChild puts children into the
    // container itself; z-order 1 and tag 1 are given explicitly.
    Layout::addChild(_innerContainer, 1, 1);
    // Clipping hides the parts of the container that lie outside the view.
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    // The container is not moved and a running timed scroll goes on.
    _direction = direction;
}

// ---- the inner container ----

Vec2 ScrollView::minPosition() const {
    // The container may move left or down by as much as it is larger than the view. Example: a
    // view 400 high with content 900 high gives y from -500 up to 0; content no larger than the
    // view gives 0.
    const Size& view = getContentSize();
    const Size& inner = _innerContainer->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::maxPosition() const {
    // At zero the container's lower-left corner sits on the view's lower-left corner.
    return Vec2::ZERO;
}

Vec2 ScrollView::clampPosition(const Vec2& position) const {
    const Vec2 lo = minPosition(), hi = maxPosition();
    // Each axis is clamped on its own into the range from min to max.
    return Vec2(std::max(lo.x, std::min(position.x, hi.x)), std::max(lo.y, std::min(position.y, hi.y)));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Example: asking for 100 by 1000 in a 300 by 400 view gives 300 by 1000.
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    Vec2 position = _innerContainer->getPosition();
    // The distance from the view's top edge down to the content's top edge stays as it was.
    const float topGap = view.height - (position.y + _innerContainer->getContentSize().height);
    _innerContainer->setContentSize(fitted);
    position.y = view.height - topGap - fitted.height;
    _innerContainer->setPosition(clampPosition(position));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _innerContainer->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // The same clamping and events as a drag.
    moveInnerContainer(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _innerContainer->getPosition();
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Re-fits the container to the new view size; the null check covers any call made before init
    // has created the container.
    if (_innerContainer) setInnerContainerSize(_innerContainer->getContentSize());
}

void ScrollView::moveInnerContainer(const Vec2& position) {
    RefGuard hold(this);
    const Vec2 old = _innerContainer->getPosition();
    const Vec2 moved = clampPosition(position);
    // A move that clamps back onto the current position sends no events.
    if (moved.equals(old)) return;
    _innerContainer->setPosition(moved);
    // Every real move reports SCROLLING and then CONTAINER_MOVED, before any edge events.
    dispatchScrollEvent(EventType::SCROLLING);
    dispatchScrollEvent(EventType::CONTAINER_MOVED);
    const Vec2 lo = minPosition(), hi = maxPosition();
    if (scrollsVertically(_direction)) {
        // The content's top edge shows when the container is lowest.
        if (moved.y == lo.y && old.y != lo.y) dispatchScrollEvent(EventType::SCROLL_TO_TOP);
        // An edge is reported only on arrival, not while the container rests there. At y 0 the
        // content's bottom edge shows, at x 0 its left edge, and at the min x its right edge.
        if (moved.y == hi.y && old.y != hi.y) dispatchScrollEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (scrollsHorizontally(_direction)) {
        if (moved.x == hi.x && old.x != hi.x) dispatchScrollEvent(EventType::SCROLL_TO_LEFT);
        if (moved.x == lo.x && old.x != lo.x) dispatchScrollEvent(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::dispatchScrollEvent(EventType type) {
    // Without a listener nothing is copied; otherwise a copy is called so that a listener
    // replacing itself keeps running.
    if (!_eventCallback) return;
    RefGuard hold(this);
    ccScrollViewCallback callback = _eventCallback;
    callback(this, type);
}

// ---- jumps and timed scrolls ----

void ScrollView::jumpToTop() {
    // Items are laid out before the range is read, and any timed scroll is stopped so that it
    // cannot pull the container back.
    layoutBeforeScroll();
    stopAutoScroll();
    moveInnerContainer(Vec2(_innerContainer->getPositionX(), minPosition().y));
}

void ScrollView::jumpToBottom() {
    layoutBeforeScroll();
    stopAutoScroll();
    moveInnerContainer(Vec2(_innerContainer->getPositionX(), maxPosition().y));
}

void ScrollView::jumpToLeft() {
    layoutBeforeScroll();
    stopAutoScroll();
    moveInnerContainer(Vec2(maxPosition().x, _innerContainer->getPositionY()));
}

void ScrollView::jumpToRight() {
    layoutBeforeScroll();
    stopAutoScroll();
    moveInnerContainer(Vec2(minPosition().x, _innerContainer->getPositionY()));
}

namespace {
float fraction(float percent) {
    // Example: 150 gives 1.0, -5 gives 0, 40 gives 0.4.
    return std::max(0.0f, std::min(percent, 100.0f)) / 100.0f;
}
}  // namespace

void ScrollView::jumpToPercentVertical(float percent) {
    layoutBeforeScroll();
    stopAutoScroll();
    const float lo = minPosition().y;
    // 0 percent puts the container at min y, so the top shows, and 100 puts it at 0. Example: min
    // -500 and 40 percent gives -500 + 200 = -300.
    moveInnerContainer(Vec2(_innerContainer->getPositionX(), lo - lo * fraction(percent)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    layoutBeforeScroll();
    stopAutoScroll();
    // 0 percent is x 0 (left edge), 100 is min x. Example: min -200 and 25 percent gives -50.
    moveInnerContainer(Vec2(minPosition().x * fraction(percent), _innerContainer->getPositionY()));
}

void ScrollView::scrollToTop(float timeInSec, bool attenuated) {
    layoutBeforeScroll();
    startAutoScroll(Vec2(_innerContainer->getPositionX(), minPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToBottom(float timeInSec, bool attenuated) {
    layoutBeforeScroll();
    startAutoScroll(Vec2(_innerContainer->getPositionX(), maxPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated) {
    layoutBeforeScroll();
    startAutoScroll(Vec2(maxPosition().x, _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToRight(float timeInSec, bool attenuated) {
    layoutBeforeScroll();
    startAutoScroll(Vec2(minPosition().x, _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
    layoutBeforeScroll();
    const float lo = minPosition().y;
    startAutoScroll(Vec2(_innerContainer->getPositionX(), lo - lo * fraction(percent)), timeInSec,
                    attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated) {
    layoutBeforeScroll();
    startAutoScroll(Vec2(minPosition().x * fraction(percent), _innerContainer->getPositionY()), timeInSec,
                    attenuated);
}

void ScrollView::startAutoScroll(const Vec2& destination, float timeInSec, bool attenuated) {
    stopAutoScroll();
    const Vec2 target = clampPosition(destination);
    // A zero, negative or NaN duration moves the container at once and still reports
    // AUTOSCROLL_ENDED.
    if (!(timeInSec > 0.0f)) {
        RefGuard hold(this);
        moveInnerContainer(target);
        dispatchScrollEvent(EventType::AUTOSCROLL_ENDED);
        return;
    }
    _autoScrolling = true;
    // The start is read after the stop, so a new scroll runs on from wherever the last one left
    // off.
    _autoScrollStart = _innerContainer->getPosition();
    _autoScrollTarget = target;
    _autoScrollDuration = timeInSec;
    _autoScrollElapsed = 0.0f;
    _autoScrollAttenuated = attenuated;
    // A keyed timer: the node's update slot belongs to the scripts.
    schedule([this](float dt) { autoScrollStep(dt); }, kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    // Stopping when no scroll runs does nothing.
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::autoScrollStep(float dt) {
    RefGuard hold(this);
    _autoScrollElapsed += dt;
    // t is clamped to 1. The attenuated curve is a cubic ease-out; example: t 0.5 becomes 1 -
    // 0.125 = 0.875.
    float t = std::min(1.0f, _autoScrollElapsed / _autoScrollDuration);
    // Attenuated scrolls slow down towards the end.
    if (_autoScrollAttenuated) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    // The step goes through moveInnerContainer, so it is clamped and fires the move and edge
    // events.
    moveInnerContainer(_autoScrollStart + (_autoScrollTarget - _autoScrollStart) * t);
    // A listener may have stopped the scroll during that move; then it ends without
    // AUTOSCROLL_ENDED. Otherwise the end is reported only once the elapsed time reaches the
    // duration.
    if (_autoScrollElapsed < _autoScrollDuration || !_autoScrolling) return;
    stopAutoScroll();
    dispatchScrollEvent(EventType::AUTOSCROLL_ENDED);
}

// ---- touches ----

void ScrollView::handlePressLogic(Touch* /*touch*/) {
    // A press stops any timed scroll, so the drag starts from where the container is now.
    stopAutoScroll();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (_direction == Direction::NONE) return;
    // Example: a vertical view with a drag of (5, 12) moves by (0, 12).
    Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    if (!scrollsHorizontally(_direction)) delta.x = 0.0f;
    if (!scrollsVertically(_direction)) delta.y = 0.0f;
    RefGuard hold(this);
    // SCROLLING_BEGAN is sent once per drag, before the first move, even when that move is clamped
    // and reports nothing.
    if (!_scrolling) {
        _scrolling = true;
        dispatchScrollEvent(EventType::SCROLLING_BEGAN);
    }
    moveInnerContainer(_innerContainer->getPosition() + delta);
}

void ScrollView::handleReleaseLogic(Touch* /*touch*/) {
    // A press released without moving reports no SCROLLING_ENDED.
    if (!_scrolling) return;
    _scrolling = false;
    dispatchScrollEvent(EventType::SCROLLING_ENDED);
}

void ScrollView::onExit() {
    // Leaving the scene clears both drag flags without sending SCROLLING_ENDED, so the next touch
    // starts afresh.
    _scrolling = false;
    _childDragging = false;
    Layout::onExit();
}

// ---- children ----

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _innerContainer->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // A child of the container is removed from it; any other node, the container among them, is
    // removed from the view itself.
    if (child && child->getParent() == _innerContainer)
        _innerContainer->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Only the container's children go; the container itself stays.
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getChildByTag(int tag) const {
    // Lookups search only the container's children.
    return _innerContainer->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return _innerContainer->getChildByName(name);
}

// ---- copies ----

Widget* ScrollView::createCloneInstance() {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) return;
    // The size goes first, so the position below is clamped against the range that size gives.
    setInnerContainerSize(view->getInnerContainerSize());
    _innerContainer->setPosition(clampPosition(view->getInnerContainerPosition()));
    _direction = view->_direction;
    _bounceEnabled = view->_bounceEnabled;
    // The copy shares the listener.
    _eventCallback = view->_eventCallback;
}

void ScrollView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) return;
    // Only widget children are copied; other nodes are skipped, as are clones that come back null.
    for (Node* child : view->_innerContainer->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* copy = widget->clone()) addClonedChild(copy);
        }
    }
}

void ScrollView::addClonedChild(Widget* child) {
    // Routed through addChild, so cloned children land in the container.
    addChild(child);
}

}  // namespace ui
}  // namespace cocos2d
