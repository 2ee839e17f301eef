// A menu item that cycles through sub-items, showing the selected one in its middle and taking its size.
#pragma once

#include "2d/MenuItem.h"
#include "base/Vector.h"

namespace cocos2d {

class MenuItemToggle : public MenuItem {
public:
    // Autoreleased, without sub-items.
    static MenuItemToggle* create();
    static MenuItemToggle* createWithCallback(const ccMenuCallback& callback,
                                              const Vector<MenuItem*>& menuItems);

    MenuItemToggle() = default;
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const Vector<MenuItem*>& getSubItems() const { return _subItems; }
    // An index beyond the sub-items changes nothing.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    MenuItem* getSelectedItem() const { return _subItems.at(static_cast<ssize_t>(_selectedIndex)); }

    // Selects the next sub-item, then activates as any item.
    void activate() override;
    // The sub-item shown is selected and unselected with the toggle.
    void selected() override;
    void unselected() override;
    void setEnabled(bool value) override;

private:
    Vector<MenuItem*> _subItems;
    unsigned int _selectedIndex = 0;
    MenuItem* _shown = nullptr;  // the sub-item currently shown as the child
};

}  // namespace cocos2d
