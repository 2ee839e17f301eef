// List views: items, their layout and the selection events.
#include "ui/UIListView.h"

#include "base/Autoreleased.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

ListView* ListView::create() {
    return autoreleasedIfInit(new ListView(), &ListView::init);
}

ListView::~ListView() {
    // Drops the reference that setItemModel took.
    if (_model) _model->release();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

// The list holds one reference on the model until the model is replaced or the list is destroyed;
// null clears it.
void ListView::setItemModel(Widget* model) {
    if (model == _model) return;
    if (model) model->retain();
    if (_model) _model->release();
    _model = model;
}

void ListView::pushBackDefaultItem() {
    // Each call appends a fresh clone. Without a model, nothing is added.
    if (_model) pushBackCustomItem(_model->clone());
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, _items.size());
}

// Items that already have a parent are ignored. The scroll view's addChild is called by name, so
// this class's addChild, and with it listIfPlaced, does not append the item; it is listed here at
// its own index instead. The index is clamped to 0..size, so index 9 with 4 items inserts at 4.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item || item->getParent()) return;
    ScrollView::addChild(item, item->getLocalZOrder(), item->getName());
    if (!item->getParent()) return;  // refused, as listIfPlaced says
    index = std::max<ssize_t>(0, std::min(index, _items.size()));
    _items.insert(index, item);
    requestDoLayout();
}

void ListView::removeLastItem() {
    removeItem(_items.size() - 1);
}

void ListView::removeItem(ssize_t index) {
    // Goes through removeChild, which unlists the item and shifts the selection.
    if (Widget* item = _items.at(index)) removeChild(item, true);
}

// Removes every child of the list, listed or not.
void ListView::removeAllItems() {
    removeAllChildrenWithCleanup(true);
}

// An item the tree refuses (too deep, or placed elsewhere) must not stay listed, or the layout would place a
// node it never shows.
void ListView::listIfPlaced(Node* child) {
    auto* item = dynamic_cast<Widget*>(child);
    // Only widgets that landed in the inner container are listed. The contains check keeps a
    // re-added item from being listed twice.
    if (!item || item->getParent() != getInnerContainer()) return;
    if (!_items.contains(item)) _items.pushBack(item);
    requestDoLayout();
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    ScrollView::addChild(child, localZOrder, tag);
    listIfPlaced(child);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    ScrollView::addChild(child, localZOrder, name);
    listIfPlaced(child);
}

void ListView::removeChild(Node* child, bool cleanup) {
    // Keeps the child alive across its erase from _items until the scroll view has removed it.
    RefGuard hold(child);
    if (auto* item = dynamic_cast<Widget*>(child)) {
        const ssize_t index = _items.getIndex(item);
        if (index >= 0) {
            _items.eraseObject(item);
            // The selection follows its item. With item 3 selected, removing item 1 makes it 2,
            // and removing item 3 makes it -1.
            if (_curSelectedIndex == index)
                _curSelectedIndex = -1;
            else if (_curSelectedIndex > index)
                --_curSelectedIndex;
        }
    }
    ScrollView::removeChild(child, cleanup);
    requestDoLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    _items.clear();
    _curSelectedIndex = -1;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    requestDoLayout();
}

void ListView::setDirection(Direction direction) {
    // A list runs one way only.
    if (direction == Direction::BOTH || direction == Direction::NONE) direction = Direction::VERTICAL;
    ScrollView::setDirection(direction);
    requestDoLayout();
}

void ListView::layoutBeforeScroll() {
    // A pending layout runs first, so the scroll works on the current inner container size.
    if (_doLayoutDirty) doLayout();
}

void ListView::doLayout() {
    _doLayoutDirty = false;
    const Size view = getContentSize();
    // Any direction but HORIZONTAL lays the items out as a column.
    const bool vertical = _direction != Direction::HORIZONTAL;
    float length = 0.0f;
    for (Widget* item : _items) {
        const Size size = item->getContentSize();
        length += (vertical ? size.height * item->getScaleY() : size.width * item->getScaleX());
    }
    // Margins go only between items: three items 40 high with margin 10 give a length of 140.
    if (!_items.empty()) length += _itemsMargin * static_cast<float>(_items.size() - 1);
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    // Placement uses the size read back from the scroll view rather than the requested length.
    const Size inner = getInnerContainerSize();

    // Items run down from the top, or right from the left edge.
    float cursor = vertical ? inner.height : 0.0f;
    for (Widget* item : _items) {
        const float width = item->getContentSize().width * item->getScaleX();
        const float height = item->getContentSize().height * item->getScaleY();
        const Vec2 anchor = item->getAnchorPoint();
        float left = 0.0f, bottom = 0.0f;
        // In a column, gravities other than RIGHT and CENTER_HORIZONTAL put items at the left
        // edge. With inner height 140, items 40 high and margin 10, the bottoms are 100, 50 and 0.
        if (vertical) {
            bottom = cursor - height;
            if (_gravity == Gravity::RIGHT)
                left = inner.width - width;
            else if (_gravity == Gravity::CENTER_HORIZONTAL)
                left = (inner.width - width) / 2.0f;
            cursor = bottom - _itemsMargin;
        } else {
            // In a row, gravities other than TOP and CENTER_VERTICAL put items at the bottom edge.
            // The default CENTER_VERTICAL therefore centres a row but leaves a column at the left.
            left = cursor;
            if (_gravity == Gravity::TOP)
                bottom = inner.height - height;
            else if (_gravity == Gravity::CENTER_VERTICAL)
                bottom = (inner.height - height) / 2.0f;
            cursor = left + width + _itemsMargin;
        }
        item->setPosition(Vec2(left + anchor.x * width, bottom + anchor.y * height));
    }
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // Keeps the list alive while the listeners it calls may remove it.
    RefGuard hold(this);
    ScrollView::interceptTouchEvent(event, sender, touch);
    // Moves are passed on to the scroll view but neither change the selection nor raise a list
    // event.
    if (event == TouchEventType::MOVED) return;
    // The item is the sender's ancestor (or the sender) that sits in the inner container.
    for (Node* node = sender; node; node = node->getParent()) {
        if (node->getParent() == _innerContainer) {
            // A node in the container that is not listed sets the selection to -1.
            _curSelectedIndex = _items.getIndex(dynamic_cast<Widget*>(node));
            break;
        }
    }
    // The event is raised only when the sender is highlighted. BEGAN reports the start, and every
    // other event reports the end.
    if (sender->isHighlighted()) selectedItemEvent(event);
}

void ListView::selectedItemEvent(TouchEventType event) {
    if (!_listViewEventCallback) return;
    // Called through a copy, so the listener may replace itself while it runs.
    ccListViewCallback callback = _listViewEventCallback;
    callback(this, event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START
                                                  : EventType::ON_SELECTED_ITEM_END);
}

Widget* ListView::createCloneInstance() {
    return ListView::create();
}

void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* view = dynamic_cast<ListView*>(model);
    if (!view) return;
    // Goes through setItemModel, so the clone holds its own reference on the model.
    setItemModel(view->_model);
    _gravity = view->_gravity;
    _itemsMargin = view->_itemsMargin;
    _listViewEventCallback = view->_listViewEventCallback;
}

void ListView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<ListView*>(model);
    if (!view) return;
    // Each item is cloned and appended in order; an item whose clone fails is skipped.
    for (Widget* item : view->_items)
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
}

}  // namespace ui
}  // namespace cocos2d
