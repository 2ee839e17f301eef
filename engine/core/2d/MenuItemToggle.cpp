// Toggle menu items.
#include "2d/MenuItemToggle.h"

#include "base/Autoreleased.h"

namespace cocos2d {

MenuItemToggle* MenuItemToggle::create() {
    return autoreleasedIfInit(new MenuItemToggle(), &MenuItemToggle::initWithCallback, ccMenuCallback());
}

MenuItemToggle* MenuItemToggle::createWithCallback(const ccMenuCallback& callback,
                                                   const Vector<MenuItem*>& menuItems) {
    // Sub-items are added in order, then index 0 is shown; an empty list leaves no child shown.
    return autoreleasedIfInit(new MenuItemToggle(), [&](MenuItemToggle* toggle) {
        if (!toggle->initWithCallback(callback)) return false;
        for (MenuItem* item : menuItems)
            toggle->addSubItem(item);
        toggle->setSelectedIndex(0);
        return true;
    });
}

MenuItemToggle::~MenuItemToggle() = default;

void MenuItemToggle::addSubItem(MenuItem* item) {
    // Null and the toggle itself are skipped; the same item can be added twice.
    if (!item || item == this) return;
    _subItems.pushBack(item);
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= static_cast<unsigned int>(_subItems.size())) return;
    MenuItem* next = _subItems.at(static_cast<ssize_t>(index));
    _selectedIndex = index;
    const Size size = next->getContentSize();
    // Taken before the early return, so selecting the shown sub-item again still refreshes the
    // size.
    setContentSize(size);
    if (next == _shown) return;
    // Removed without cleanup so its actions and timers survive until it is shown again; _subItems
    // still holds it.
    if (_shown) removeChild(_shown, false);
    _shown = nullptr;
    // A sub-item shown elsewhere stays there; the selection and the size still move.
    if (next->getParent()) return;
    addChild(next);
    // Sub-items have a centred anchor, so at half the toggle's size they sit in its middle.
    next->setPosition(size.width / 2, size.height / 2);
    _shown = next;
}

void MenuItemToggle::activate() {
    if (!_enabled) return;
    if (!_subItems.empty())
        setSelectedIndex((_selectedIndex + 1) % static_cast<unsigned int>(_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (_shown) _shown->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (_shown) _shown->unselected();
}

void MenuItemToggle::setEnabled(bool value) {
    MenuItem::setEnabled(value);
    // Every sub-item follows the toggle's enabled state, including those not shown.
    for (MenuItem* item : _subItems)
        item->setEnabled(value);
}

}  // namespace cocos2d
