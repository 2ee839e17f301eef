// The menu, menu item and layer multiplex classes, with the plain methods that lay a menu out, switch menus
// and items on and off, and read a toggle back.
#include "MenuClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"

#include "2d/LayerMultiplex.h"
#include "2d/Menu.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"

using namespace cocos2d;

namespace {

// --- cc.Menu

Menu* menuSelf(lua_State* L, const char* fn) {
    return bindings::self<Menu>(L, "cc.Menu", fn);
}

int Menu_alignItemsVertically(lua_State* L) {
    Menu* self = menuSelf(L, "lua_cocos2dx_Menu_alignItemsVertically");
    bindings::expectArgumentCount(L, "cc.Menu:alignItemsVertically", 0);
    self->alignItemsVertically();
    return 0;
}

int Menu_alignItemsVerticallyWithPadding(lua_State* L) {
    const char* fn = "lua_cocos2dx_Menu_alignItemsVerticallyWithPadding";
    Menu* self = menuSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Menu:alignItemsVerticallyWithPadding", 1);
    self->alignItemsVerticallyWithPadding(bindings::checkFloat(L, 2, fn));
    return 0;
}

int Menu_alignItemsHorizontally(lua_State* L) {
    Menu* self = menuSelf(L, "lua_cocos2dx_Menu_alignItemsHorizontally");
    bindings::expectArgumentCount(L, "cc.Menu:alignItemsHorizontally", 0);
    self->alignItemsHorizontally();
    return 0;
}

int Menu_alignItemsHorizontallyWithPadding(lua_State* L) {
    const char* fn = "lua_cocos2dx_Menu_alignItemsHorizontallyWithPadding";
    Menu* self = menuSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Menu:alignItemsHorizontallyWithPadding", 1);
    self->alignItemsHorizontallyWithPadding(bindings::checkFloat(L, 2, fn));
    return 0;
}

int Menu_setEnabled(lua_State* L) {
    Menu* self = menuSelf(L, "lua_cocos2dx_Menu_setEnabled");
    bindings::expectArgumentCount(L, "cc.Menu:setEnabled", 1);
    self->setEnabled(bindings::checkBoolean(L, 2, "lua_cocos2dx_Menu_setEnabled"));
    return 0;
}

int Menu_isEnabled(lua_State* L) {
    Menu* self = menuSelf(L, "lua_cocos2dx_Menu_isEnabled");
    bindings::expectArgumentCount(L, "cc.Menu:isEnabled", 0);
    lua_pushboolean(L, self->isEnabled());
    return 1;
}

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

MenuItem* itemSelf(lua_State* L, const char* fn) {
    return bindings::self<MenuItem>(L, "cc.MenuItem", fn);
}

int MenuItem_setEnabled(lua_State* L) {
    MenuItem* self = itemSelf(L, "lua_cocos2dx_MenuItem_setEnabled");
    bindings::expectArgumentCount(L, "cc.MenuItem:setEnabled", 1);
    self->setEnabled(bindings::checkBoolean(L, 2, "lua_cocos2dx_MenuItem_setEnabled"));
    return 0;
}

int MenuItem_isEnabled(lua_State* L) {
    MenuItem* self = itemSelf(L, "lua_cocos2dx_MenuItem_isEnabled");
    bindings::expectArgumentCount(L, "cc.MenuItem:isEnabled", 0);
    lua_pushboolean(L, self->isEnabled());
    return 1;
}

int MenuItem_isSelected(lua_State* L) {
    MenuItem* self = itemSelf(L, "lua_cocos2dx_MenuItem_isSelected");
    bindings::expectArgumentCount(L, "cc.MenuItem:isSelected", 0);
    lua_pushboolean(L, self->isSelected());
    return 1;
}

const luaL_Reg kMenuItemMethods[] = {
    {"setEnabled", MenuItem_setEnabled},
    {"isEnabled", MenuItem_isEnabled},
    {"isSelected", MenuItem_isSelected},
    {nullptr, nullptr},
};

// --- cc.MenuItemToggle

int MenuItemToggle_getSelectedIndex(lua_State* L) {
    auto* self = bindings::self<MenuItemToggle>(L, "cc.MenuItemToggle",
                                                "lua_cocos2dx_MenuItemToggle_getSelectedIndex");
    bindings::expectArgumentCount(L, "cc.MenuItemToggle:getSelectedIndex", 0);
    lua_pushnumber(L, self->getSelectedIndex());
    return 1;
}

int MenuItemToggle_getSubItems(lua_State* L) {
    auto* self =
        bindings::self<MenuItemToggle>(L, "cc.MenuItemToggle", "lua_cocos2dx_MenuItemToggle_getSubItems");
    bindings::expectArgumentCount(L, "cc.MenuItemToggle:getSubItems", 0);
    bindings::objectsToLua(L, "cc.MenuItem", self->getSubItems());
    return 1;
}

int MenuItemToggle_getSelectedItem(lua_State* L) {
    auto* self =
        bindings::self<MenuItemToggle>(L, "cc.MenuItemToggle", "lua_cocos2dx_MenuItemToggle_getSelectedItem");
    bindings::expectArgumentCount(L, "cc.MenuItemToggle:getSelectedItem", 0);
    objectToLua(L, "cc.MenuItem", self->getSelectedItem());
    return 1;
}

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

int registerMenuClasses(lua_State* L) {
    if (!L) return 0;
    bindings::registerClassRows(L, kMenuRows);
    bindings::addMethods(L, "cc.MenuItem", kMenuItemMethods);
    return 0;
}
