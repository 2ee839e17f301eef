// The menu, menu item and layer multiplex classes, with the plain methods that lay a menu out, switch menus
// and items on and off, and read a toggle back.
#include "MenuClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "PlainMethods.h"

#include "2d/LayerMultiplex.h"
#include "2d/Menu.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"

using namespace cocos2d;

namespace {

// --- cc.Menu

PLAIN_ACTION(Menu, Menu, "cc.Menu", alignItemsVertically)
PLAIN_SETTER(Menu, Menu, "cc.Menu", alignItemsVerticallyWithPadding, bindings::checkFloat)
PLAIN_ACTION(Menu, Menu, "cc.Menu", alignItemsHorizontally)
PLAIN_SETTER(Menu, Menu, "cc.Menu", alignItemsHorizontallyWithPadding, bindings::checkFloat)
PLAIN_SETTER(Menu, Menu, "cc.Menu", setEnabled, bindings::checkBoolean)
PLAIN_GETTER(Menu, Menu, "cc.Menu", isEnabled, lua_pushboolean)

const luaL_Reg kMenuMethods[] = {
    {"alignItemsVertically", Menu_alignItemsVertically},
    {"alignItemsVerticallyWithPadding", Menu_alignItemsVerticallyWithPadding},
    {"alignItemsHorizontally", Menu_alignItemsHorizontally},
    {"alignItemsHorizontallyWithPadding", Menu_alignItemsHorizontallyWithPadding},
    {"setEnabled", Menu_setEnabled},
    {"isEnabled", Menu_isEnabled},
    {nullptr, nullptr},
};

// --- cc.MenuItem (its row is a core one; these join it)

PLAIN_SETTER(MenuItem, MenuItem, "cc.MenuItem", setEnabled, bindings::checkBoolean)
PLAIN_GETTER(MenuItem, MenuItem, "cc.MenuItem", isEnabled, lua_pushboolean)
PLAIN_GETTER(MenuItem, MenuItem, "cc.MenuItem", isSelected, lua_pushboolean)

const luaL_Reg kMenuItemMethods[] = {
    {"setEnabled", MenuItem_setEnabled},
    {"isEnabled", MenuItem_isEnabled},
    {"isSelected", MenuItem_isSelected},
    {nullptr, nullptr},
};

// --- cc.MenuItemToggle

int MenuItemToggle_getSelectedIndex(lua_State* L) {
    // The receiver at stack index 1 is resolved before the argument count is checked. The count
    // leaves the receiver out, so 0 means a call such as toggle:getSelectedIndex() with nothing
    // after the colon.
    auto* self = bindings::self<MenuItemToggle>(L, "cc.MenuItemToggle",
                                                "lua_cocos2dx_MenuItemToggle_getSelectedIndex");
    bindings::expectArgumentCount(L, "cc.MenuItemToggle:getSelectedIndex", 0);
    // The index is pushed with lua_pushnumber, so the script receives a lua_Number rather than a
    // value pushed through lua_pushinteger.
    lua_pushnumber(L, self->getSelectedIndex());
    return 1;
}

// This follows the same three steps as getSelectedIndex: receiver, then count, then push. It
// differs in that the result is a list.
int MenuItemToggle_getSubItems(lua_State* L) {
    auto* self =
        bindings::self<MenuItemToggle>(L, "cc.MenuItemToggle", "lua_cocos2dx_MenuItemToggle_getSubItems");
    bindings::expectArgumentCount(L, "cc.MenuItemToggle:getSubItems", 0);
    // The whole sub-item list goes to objectsToLua in one call, with cc.MenuItem as the class name
    // for every entry.
    bindings::objectsToLua(L, "cc.MenuItem", self->getSubItems());
    return 1;
}

// This reads only the item currently selected. Use getSelectedIndex when the script needs its
// position in getSubItems.
int MenuItemToggle_getSelectedItem(lua_State* L) {
    auto* self =
        bindings::self<MenuItemToggle>(L, "cc.MenuItemToggle", "lua_cocos2dx_MenuItemToggle_getSelectedItem");
    bindings::expectArgumentCount(L, "cc.MenuItemToggle:getSelectedItem", 0);
    // This uses the same cc.MenuItem class name as getSubItems, so both methods hand scripts items
    // under one name.
    objectToLua(L, "cc.MenuItem", self->getSelectedItem());
    return 1;
}

// The toggle row lists just these three methods. The enable and selection methods are joined to
// cc.MenuItem separately in registerMenuClasses.
const luaL_Reg kMenuItemToggleMethods[] = {
    {"getSelectedIndex", MenuItemToggle_getSelectedIndex},
    {"getSubItems", MenuItemToggle_getSubItems},
    {"getSelectedItem", MenuItemToggle_getSelectedItem},
    {nullptr, nullptr},
};

// Bases before derived classes; cc.Layer and cc.MenuItem come from the core rows.
const bindings::ClassRow kMenuRows[] = {
    bindings::classRow<Menu>("cc.Menu", "Menu", "cc.Layer", kMenuMethods),
    bindings::classRow<LayerMultiplex>("cc.LayerMultiplex", "LayerMultiplex", "cc.Layer", nullptr),
    bindings::classRow<MenuItemLabel>("cc.MenuItemLabel", "MenuItemLabel", "cc.MenuItem", nullptr),
    bindings::classRow<MenuItemFont>("cc.MenuItemFont", "MenuItemFont", "cc.MenuItemLabel", nullptr),
    bindings::classRow<MenuItemAtlasFont>("cc.MenuItemAtlasFont", "MenuItemAtlasFont", "cc.MenuItemLabel",
                                          nullptr),
    bindings::classRow<MenuItemSprite>("cc.MenuItemSprite", "MenuItemSprite", "cc.MenuItem", nullptr),
    bindings::classRow<MenuItemImage>("cc.MenuItemImage", "MenuItemImage", "cc.MenuItemSprite", nullptr),
    bindings::classRow<MenuItemToggle>("cc.MenuItemToggle", "MenuItemToggle", "cc.MenuItem",
                                       kMenuItemToggleMethods),
};

}  // namespace

// This registers the eight rows of kMenuRows and then joins kMenuItemMethods to cc.MenuItem, which
// is not among those rows.
int registerMenuClasses(lua_State* L) {
    // Whatever registerClassRows returns is dropped here. The function returns 0 regardless.
    bindings::registerClassRows(L, kMenuRows);
    // The target class comes from elsewhere, so this step needs cc.MenuItem to exist already.
    bindings::addMethods(L, "cc.MenuItem", kMenuItemMethods);
    return 0;
}
