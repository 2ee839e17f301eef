// A layer that shows a window (the view) onto a larger container node, scrolled by touch drags or by the
// program, reporting each scroll and zoom to its delegate.
#pragma once

#include "2d/Layer.h"
#include "renderer/ScissorCommand.h"

#include <string>

namespace cocos2d {

class EventListenerTouchOneByOne;

namespace extension {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    // A view of 200 × 200.
    static ScrollView* create();
    // Without a container the view makes an empty one of the view's size.
    static ScrollView* create(Size size, Node* container = nullptr);

    ScrollView() = default;
    ~ScrollView() override;
    bool init() override;
    virtual bool initWithViewSize(Size size, Node* container = nullptr);

    // The container's position in the view. Set at once, or moved there over a short time; every change
    // is reported to the delegate.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The offsets that show the far end and the start of the content.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Scales the container about the view's centre, then reports the scroll and the zoom. Non-positive or
    // non-finite scales are ignored.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale() const;

    Size getViewSize() const { return _viewSize; }
    void setViewSize(Size size);
    Node* getContainer() const { return _container; }
    // Replaces the container (null is ignored); the offset starts at zero.
    void setContainer(Node* container);
    Direction getDirection() const { return _direction; }
    virtual void setDirection(Direction direction) { _direction = direction; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }

    // A delegate that is also an engine object is retained while set.
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    void setDelegate(ScrollViewDelegate* delegate);

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A finger is down on the view.
    bool isDragging() const { return _dragging; }
    // The finger has travelled far enough to scroll.
    bool isTouchMoved() const { return _touchMoved; }

    // The content is sized on the container; the scroll view's own size is its view size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    // The view draws its container only inside the view's rectangle on the window.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // The view's rectangle in world coordinates.
    Rect getViewRect() const;

    // A touch that begins inside the view claims it; moves beyond a few points drag the container along
    // the scroll direction, never past the ends of the content.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // How far (in points) a finger moves before the view starts to scroll.
    static constexpr float kMoveThreshold = 7.0f;

protected:
    // After every change of the offset: the delegate hears of it.
    virtual void onScrolled();
    virtual void onZoomed();
    // The offset moved to lie between the two container offsets.
    Vec2 clampOffset(Vec2 offset) const;
    // Moves the container without telling anyone.
    void placeContainer(Vec2 offset);
    bool hasVisibleParents() const;
    void stopAnimatedScroll();

    Node* _container = nullptr;
    Size _viewSize;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _touchEnabled = false;
    bool _dragging = false;
    bool _touchMoved = false;
    Touch* _trackedTouch = nullptr;  // compared by address only
    Vec2 _touchStart;                // node space
    Vec2 _touchPoint;                // node space
    ScrollViewDelegate* _delegate = nullptr;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    ScissorClip _clip;

    // Animated offset change.
    Vec2 _animationFrom;
    Vec2 _animationTo;
    float _animationElapsed = 0.0f;
    bool _animating = false;
    static const std::string kAnimationKey;
    static constexpr float kAnimationDuration = 0.15f;
};

}  // namespace extension
}  // namespace cocos2d
