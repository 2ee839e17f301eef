// Menus.
#include "2d/Menu.h"

namespace cocos2d {

Menu* Menu::create() {
    return createWithArray(Vector<MenuItem*>());
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& arrayOfItems) {
    auto* ret = new Menu();
    if (ret->initWithArray(arrayOfItems)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool Menu::initWithArray(const Vector<MenuItem*>& arrayOfItems) {
    if (!Layer::init()) return false;
    _enabled = true;
    int z = 0;
    for (MenuItem* item : arrayOfItems) {
        if (!item) continue;
        addChild(item, z++);
    }
    return true;
}

void Menu::alignItemsInRowsWithArray(const ValueVector& rows) {
    _rows = rows;
}

void Menu::alignItemsInColumnsWithArray(const ValueVector& columns) {
    _columns = columns;
}

std::string Menu::getDescription() const {
    return "<Menu | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace cocos2d
