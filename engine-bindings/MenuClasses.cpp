// The menu, menu item and layer multiplex classes, with the plain toggle methods scripts read back.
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
    lua_newtable(L);
    int i = 1;
    for (MenuItem* item : self->getSubItems()) {
        objectToLua(L, "cc.MenuItem", item);
        lua_rawseti(L, -2, i++);
    }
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
    bindings::classRow<Menu>("cc.Menu", "Menu", "cc.Layer", nullptr),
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
    return bindings::registerClassRows(L, kMenuRows);
}
