// A scroll view: a clipping layout whose children live in an inner container that a drag (on the view or on
// a child widget that passes its touches on) moves within the view's bounds, or that scroll calls move over
// time.
#pragma once

#include "ui/UIDragLayout.h"

namespace cocos2d {
namespace ui {

class ScrollView : public DragLayout {
public:
    enum class Direction { NONE = 0, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    typedef std::function<void(Ref*, EventType)> ccScrollViewCallback;

    static ScrollView* create();

    bool init() override;

    // Replaces the previous listener.
    virtual void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _innerContainer; }
    // At least the view's own size; the content's top-left corner stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves there over `timeInSec`; AUTOSCROLL_ENDED when it arrives.
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }

    // Kept for the scripts; the view neither bounces nor glides on.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool /*enabled*/) {}
    void setScrollBarEnabled(bool /*enabled*/) {}

    // Children go into the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    void setContentSize(const Size& size) override;

    void onExit() override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void addClonedChild(Widget* child) override;
    void copyClonedWidgetChildren(Widget* model) override;
    // Before a jump or scroll: subclasses lay their items out first.
    virtual void layoutBeforeScroll() {}

    // The range the container's position may take.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    // Moves the container (clamped), reporting the move and any edge reached.
    void moveInnerContainer(const Vec2& position);
    void startAutoScroll(const Vec2& destination, float timeInSec, bool attenuated);
    void stopAutoScroll();
    void autoScrollStep(float dt);
    void dispatchScrollEvent(EventType type);

    void handlePressLogic(Touch* touch) override;
    void handleMoveLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    ccScrollViewCallback _eventCallback;
    bool _scrolling = false;
    bool _bounceEnabled = false;

    bool _autoScrolling = false;
    Vec2 _autoScrollStart;
    Vec2 _autoScrollTarget;
    float _autoScrollDuration = 0.0f;
    float _autoScrollElapsed = 0.0f;
    bool _autoScrollAttenuated = false;
};

}  // namespace ui
}  // namespace cocos2d
