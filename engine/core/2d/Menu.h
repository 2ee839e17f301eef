// A layer of menu items that takes touches as a menu does: a press selects the item under the finger, a
// release on it activates it. Layouts place the items in a column, a row or a grid around the menu's origin.
#pragma once

#include "2d/Layer.h"
#include "2d/MenuItem.h"
#include "base/Value.h"
#include "base/Vector.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class Menu : public Layer {
public:
    // Autoreleased; an empty menu.
    static Menu* create();
    // The items become the menu's children, in order.
    static Menu* createWithArray(const Vector<MenuItem*>& arrayOfItems);

    Menu() = default;
    ~Menu() override;
    // Fills the window, placed at its centre, so items at (0, 0) show in the middle of the screen.
    bool initWithArray(const Vector<MenuItem*>& arrayOfItems);

    // A disabled menu takes no touches: they go on to what lies below.
    void setEnabled(bool value) { _enabled = value; }
    bool isEnabled() const { return _enabled; }

    // One column (one row) of the items in order, centred on the menu's origin, with `padding` points
    // between neighbours (5 without).
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Rows from the top, the nth holding as many items as the nth number, each row spread evenly over the
    // window's width.
    void alignItemsInColumnsWithArray(const ValueVector& rows);
    // Columns from the left, the nth holding as many items as the nth number, the whole centred.
    void alignItemsInRowsWithArray(const ValueVector& columns);
    // The numbers of the last column layout asked for.
    const ValueVector& getColumnsLayout() const { return _columns; }

    // The menu's touch listener: one touch at a time, swallowed once an item is pressed.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    // A touch in progress is cancelled: its item is unselected and nothing is activated.
    void onExit() override;

private:
    // The front-most enabled, visible item among the children under the touch, or null.
    MenuItem* itemForTouch(Touch* touch);
    // Selects the item (null: none), unselecting the one selected before; the selected item is held.
    void select(MenuItem* item);

    bool _enabled = true;
    bool _tracking = false;  // a touch began on an item and has not ended
    MenuItem* _selectedItem = nullptr;
    EventListenerTouchOneByOne* _touchListener = nullptr;  // held; null when it could not be made
    ValueVector _columns;
};

}  // namespace cocos2d
