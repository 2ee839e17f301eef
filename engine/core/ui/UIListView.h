// A list view: a scroll view whose child widgets are items laid out in one column (or row) with a margin
// between them; pressing an item that passes its touches on reports it as selected.
#pragma once

#include "base/Vector.h"
#include "ui/UIScrollView.h"

namespace cocos2d {
namespace ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT = 0, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END };
    typedef std::function<void(Ref*, EventType)> ccListViewCallback;

    static ListView* create();
    ~ListView() override;

    bool init() override;

    // The list's own event; the scroll events keep their listener (ScrollView::addEventListener).
    using ScrollView::addEventListener;
    void addEventListener(const ccListViewCallback& callback) { _listViewEventCallback = callback; }

    // The model the default items are cloned from (retained).
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    void removeItem(ssize_t index);
    void removeAllItems();
    Widget* getItem(ssize_t index) const { return _items.at(index); }
    Vector<Widget*>& getItems() { return _items; }
    // -1 when the widget is not an item.
    ssize_t getIndex(Widget* item) const { return _items.getIndex(item); }

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    // The item last pressed; -1 before any.
    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }

    void setDirection(Direction direction) override;
    void doLayout() override;
    void refreshView() { doLayout(); }

    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void layoutBeforeScroll() override;
    void selectedItemEvent(TouchEventType event);
    // Lists a widget added as a child once the tree took it.
    void listIfPlaced(Node* child);

    Widget* _model = nullptr;
    Vector<Widget*> _items;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    float _itemsMargin = 0.0f;
    ssize_t _curSelectedIndex = -1;
    ccListViewCallback _listViewEventCallback;
};

}  // namespace ui
}  // namespace cocos2d
