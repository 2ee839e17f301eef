// A page view: pages side by side, one showing at a time; a horizontal drag (on the view or on a widget of a
// page) past the threshold turns to the next or previous page, and each turn ends in a TURNING event.
#pragma once

#include "base/Vector.h"
#include "ui/UIDragLayout.h"

namespace cocos2d {
namespace ui {

class PageView : public DragLayout {
public:
    enum class EventType { TURNING = 0 };
    typedef std::function<void(Ref*, EventType)> ccPageViewCallback;

    // How long a turn takes.
    static constexpr float kTurnDuration = 0.2f;

    static PageView* create();

    bool init() override;

    // Replaces the previous listener.
    void addEventListener(const ccPageViewCallback& callback) { _eventCallback = callback; }

    // A page takes the view's size.
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    Vector<Widget*>& getPages() { return _pages; }
    Widget* getItem(ssize_t index) const { return _pages.at(index); }

    // Turns to the page over kTurnDuration, then reports TURNING; an index out of range is clamped.
    void scrollToPage(ssize_t index);
    // Shows the page at once, without an event.
    void setCurrentPageIndex(ssize_t index);
    ssize_t getCurrentPageIndex() const { return _curPageIdx; }
    ssize_t getCurPageIndex() const { return _curPageIdx; }

    // The drag distance that turns a page; by default half the view's width.
    void setCustomScrollThreshold(float threshold);
    void setUsingCustomScrollThreshold(bool flag) { _usingCustomScrollThreshold = flag; }

    void setContentSize(const Size& size) override;
    void doLayout() override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    void placePages();
    void handlePressLogic(Touch* touch) override;
    void handleMoveLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    void startTurn(ssize_t index);
    void turnStep(float dt);

    Vector<Widget*> _pages;
    ssize_t _curPageIdx = -1;
    // Horizontal shift of every page from its resting place (drag or turn in progress).
    float _offset = 0.0f;
    bool _dragging = false;
    bool _turning = false;
    float _turnFrom = 0.0f;
    float _turnElapsed = 0.0f;
    float _customScrollThreshold = 0.0f;
    bool _usingCustomScrollThreshold = false;
    ccPageViewCallback _eventCallback;
};

}  // namespace ui
}  // namespace cocos2d
