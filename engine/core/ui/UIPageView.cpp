// Page views: pages, dragging and timed turns.
#include "ui/UIPageView.h"

#include "base/Autoreleased.h"
#include "base/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

namespace {
// One scheduler key for the turn, so starting, stopping and finishing a turn all address the same
// callback.
const char* const kTurnKey = "ui.PageView.turn";
}

PageView* PageView::create() {
    return autoreleasedIfInit(new PageView(), &PageView::init);
}

bool PageView::init() {
    if (!Layout::init()) return false;
    // Neighbouring pages sit a full width beside the current one, and clipping hides them.
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void PageView::addPage(Widget* page) {
    insertPage(page, static_cast<int>(_pages.size()));
}

void PageView::insertPage(Widget* page, int index) {
    // A page that already has a parent is refused. Accepted pages take the view's size.
    if (!page || page->getParent()) return;
    const ssize_t at = std::max<ssize_t>(0, std::min<ssize_t>(index, _pages.size()));
    page->setContentSize(getContentSize());
    _pages.insert(at, page);
    Layout::addChild(page, page->getLocalZOrder(), page->getName());
    // The current page keeps showing. The first page added becomes current, and inserting at or
    // before the current index shifts it: with current 2, inserting at 1 makes current 3.
    if (_curPageIdx < 0)
        _curPageIdx = 0;
    else if (at <= _curPageIdx && _pages.size() > 1)
        ++_curPageIdx;
    placePages();
}

void PageView::removePage(Widget* page) {
    const ssize_t index = _pages.getIndex(page);
    if (index < 0) return;
    // Keeps the page alive across its erase from _pages while the layout removes it.
    RefGuard hold(page);
    _pages.eraseObject(page);
    Layout::removeChild(page, true);
    // Removing a page before the current one shifts the index down. Removing the current page
    // shows the next one, or the previous one when it was last: with three pages and current 2,
    // removing page 2 leaves current 1.
    if (index < _curPageIdx || _curPageIdx >= _pages.size()) --_curPageIdx;
    if (_pages.empty()) _curPageIdx = -1;
    placePages();
}

void PageView::removePageAtIndex(ssize_t index) {
    removePage(_pages.at(index));
}

void PageView::removeAllPages() {
    // Removing from the back changes the current index by at most one each time, until it reaches
    // -1.
    while (!_pages.empty())
        removePage(_pages.back());
}

void PageView::setCustomScrollThreshold(float threshold) {
    _customScrollThreshold = threshold;
    // From now on, the custom value replaces half the width as the distance a drag needs to turn a
    // page.
    _usingCustomScrollThreshold = true;
}

void PageView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    for (Widget* page : _pages)
        page->setContentSize(getContentSize());
    placePages();
}

void PageView::doLayout() {
    Layout::doLayout();
    placePages();
}

void PageView::placePages() {
    const float width = getContentSize().width;
    for (ssize_t i = 0; i < _pages.size(); ++i) {
        Widget* page = _pages.at(i);
        const Vec2 anchor = page->getAnchorPoint();
        const Size size = page->getContentSize();
        // Page i sits (i - current) widths away, plus the drag or turn offset. With width 300,
        // current 1 and offset 0, pages 0, 1 and 2 sit at -300, 0 and 300, all at the bottom.
        const float left = static_cast<float>(i - _curPageIdx) * width + _offset;
        page->setPosition(Vec2(left + anchor.x * size.width, anchor.y * size.height));
    }
}

void PageView::setCurrentPageIndex(ssize_t index) {
    if (_pages.empty()) return;
    // Jumping cancels any turn and clamps the index, with no animation and no event.
    if (_turning) {
        _turning = false;
        unschedule(kTurnKey);
    }
    _curPageIdx = std::max<ssize_t>(0, std::min<ssize_t>(index, _pages.size() - 1));
    _offset = 0.0f;
    placePages();
}

void PageView::scrollToPage(ssize_t index) {
    if (_pages.empty()) return;
    // Animated, unlike setCurrentPageIndex; the index is clamped into range.
    startTurn(std::max<ssize_t>(0, std::min<ssize_t>(index, _pages.size() - 1)));
}

void PageView::startTurn(ssize_t index) {
    // The pages stay where they are while the current index moves to the target, then slide home.
    _offset += static_cast<float>(index - _curPageIdx) * getContentSize().width;
    _curPageIdx = index;
    _turnFrom = _offset;
    _turnElapsed = 0.0f;
    // A turn already running keeps its scheduled callback and restarts its timing from the new
    // offset.
    if (!_turning) {
        _turning = true;
        schedule([this](float dt) { turnStep(dt); }, kTurnKey);
    }
}

void PageView::turnStep(float dt) {
    RefGuard hold(this);
    _turnElapsed += dt;
    // The offset shrinks linearly from its start value to 0 over kTurnDuration.
    const float t = std::min(1.0f, _turnElapsed / kTurnDuration);
    _offset = _turnFrom * (1.0f - t);
    placePages();
    if (t < 1.0f) return;
    _turning = false;
    unschedule(kTurnKey);
    // The TURNING event fires at the end of every turn, including one that slid back to the same
    // page. The callback is called through a copy.
    if (ccPageViewCallback callback = _eventCallback) callback(this, EventType::TURNING);
}

void PageView::handlePressLogic(Touch* /*touch*/) {
    // A press alone never turns a page: release only acts after a move.
    _dragging = false;
}

void PageView::handleMoveLogic(Touch* touch) {
    if (_pages.empty()) return;
    // Dragging takes over from a running turn wherever it stands.
    if (_turning) {
        _turning = false;
        unschedule(kTurnKey);
    }
    _dragging = true;
    const float width = getContentSize().width;
    const float delta = touch->getLocation().x - touch->getPreviousLocation().x;
    // No further than the first or the last page.
    const float lo = -static_cast<float>(_pages.size() - 1 - _curPageIdx) * width;
    const float hi = static_cast<float>(_curPageIdx) * width;
    _offset = std::max(lo, std::min(_offset + delta, hi));
    placePages();
}

void PageView::handleReleaseLogic(Touch* /*touch*/) {
    if (!_dragging || _pages.empty()) return;
    _dragging = false;
    const float threshold =
        _usingCustomScrollThreshold ? _customScrollThreshold : getContentSize().width / 2.0f;
    ssize_t target = _curPageIdx;
    // Example: width 300 with no custom threshold gives a threshold of 150, so an offset of -200
    // turns to the next page. A shorter drag turns back to the current page.
    if (_offset < -threshold && _curPageIdx + 1 < _pages.size())
        target = _curPageIdx + 1;
    else if (_offset > threshold && _curPageIdx > 0)
        target = _curPageIdx - 1;
    startTurn(target);
}

Widget* PageView::createCloneInstance() {
    return PageView::create();
}

void PageView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) return;
    _customScrollThreshold = view->_customScrollThreshold;
    _usingCustomScrollThreshold = view->_usingCustomScrollThreshold;
    _eventCallback = view->_eventCallback;
}

void PageView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) return;
    for (Widget* page : view->_pages)
        if (Widget* copy = page->clone()) addPage(copy);
    // The clone shows the model's current page at once, without a turn.
    setCurrentPageIndex(view->_curPageIdx);
}

}  // namespace ui
}  // namespace cocos2d
