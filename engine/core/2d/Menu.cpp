// Menus: their items, and the touches that select and activate them.
#include "2d/Menu.h"

#include "2d/LayerTouches.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Touch.h"

namespace cocos2d {

Menu* Menu::create() {
    return createWithArray(Vector<MenuItem*>());
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& arrayOfItems) {
    return autoreleasedIfInit(new Menu(), &Menu::initWithArray, arrayOfItems);
}

// Unregisters the listener and gives back the hold on any item still selected.
Menu::~Menu() {
    stopListeningForTouches(this, _touchListener);
    if (_selectedItem) _selectedItem->release();
}

// Non-null items get z orders 0, 1, 2 and so on, in the order they are given.
bool Menu::initWithArray(const Vector<MenuItem*>& arrayOfItems) {
    if (!Layer::init()) return false;
    _enabled = true;
    const Size window = Director::getInstance()->getWinSize();
    setPosition(window.width / 2, window.height / 2);
    int z = 0;
    for (MenuItem* item : arrayOfItems) {
        if (!item) continue;
        addChild(item, z++);
    }
    // If no listener could be made, the menu gets no touches.
    _touchListener = listenForTouches(this);
    return true;
}

// After sorting, walking the children back to front tests the front-most first; a hit is a point
// inside the item's content rectangle in the item's own space.
MenuItem* Menu::itemForTouch(Touch* touch) {
    const Vec2 location = touch->getLocation();
    sortAllChildren();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Size size = item->getContentSize();
        if (Rect(0.0f, 0.0f, size.width, size.height).containsPoint(item->convertToNodeSpace(location)))
            return item;
    }
    return nullptr;
}

// Returns early for the item already selected, so an item is never unselected and reselected by a
// move over itself.
void Menu::select(MenuItem* item) {
    if (item == _selectedItem) return;
    MenuItem* old = _selectedItem;
    _selectedItem = item;
    if (item) item->retain();
    if (old) {
        old->unselected();
        old->release();
    }
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event* /*event*/) {
    // A second touch while one is being tracked is refused, as is any touch while the menu or an
    // ancestor is hidden.
    if (_tracking || !_enabled || !isVisibleWithParents(this)) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;  // a press beside the items is for what lies below
    _tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (_tracking) select(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch, Event* /*event*/) {
    if (!_tracking) return;
    // The item's handlers may remove the item or the menu.
    RefGuard keepMenu(this);
    MenuItem* item = itemForTouch(touch);
    // Moving off the item and back onto it before release still activates it.
    if (item != _selectedItem) item = nullptr;  // only a release on the pressed item activates it
    RefGuard keepItem(item);
    select(nullptr);
    _tracking = false;
    // activate() runs only after the selection and tracking are cleared, so its handlers find the
    // menu idle.
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {
    select(nullptr);
    _tracking = false;
}

// Cancels any touch in progress before the base class leaves the scene.
void Menu::onExit() {
    onTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

}  // namespace cocos2d
