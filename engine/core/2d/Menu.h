// A layer holding menu items; the layouts by rows and columns keep the counts they were given.
#pragma once

#include "2d/Layer.h"
#include "2d/MenuItem.h"
#include "base/Value.h"
#include "base/Vector.h"

namespace cocos2d {

class Menu : public Layer {
public:
    // Autoreleased; an empty menu.
    static Menu* create();
    // The items become the menu's children, in order.
    static Menu* createWithArray(const Vector<MenuItem*>& arrayOfItems);

    Menu() = default;
    bool initWithArray(const Vector<MenuItem*>& arrayOfItems);

    void setEnabled(bool value) { _enabled = value; }
    bool isEnabled() const { return _enabled; }

    // Numbers of items per row (per column); the last layout asked for is kept.
    void alignItemsInRowsWithArray(const ValueVector& rows);
    void alignItemsInColumnsWithArray(const ValueVector& columns);
    const ValueVector& getRowsLayout() const { return _rows; }
    const ValueVector& getColumnsLayout() const { return _columns; }

    std::string getDescription() const;

private:
    bool _enabled = true;
    ValueVector _rows;
    ValueVector _columns;
};

}  // namespace cocos2d
