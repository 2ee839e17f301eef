// The Lua constructors of menus, menu items and layer multiplexes from argument lists, the menu layouts,
// and a menu item's tap handler.
#include "CoreManualMethods.h"
#include "ManualSupport.h"

#include "LuaContainerConversions.h"
#include "LuaScriptHandlerMgr.h"

#include "2d/LayerMultiplex.h"
#include "2d/Menu.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"

using namespace cocos2d;

namespace manual {

namespace {

// A live object of the class at `lo`, or null (for nil, other values and other classes).
template <class T>
T* objectAt(lua_State* L, int lo, const char* type) {
    T* object = nullptr;
    // The pointer starts null, so a failed read never hands back whatever luaToObject may have
    // written; only a true answer keeps it.
    return luaToObject(L, lo, type, &object) ? object : nullptr;
}

// --- cc.MenuItem

int MenuItem_registerScriptTapHandler(lua_State* L) {
    const char* name = "cc.MenuItem:registerScriptTapHandler";
    // Index 1 holds the receiver; the handler function is the one argument, at index 2.
    MenuItem* self = checkSelf<MenuItem>(L, "cc.MenuItem", name);
    expectCount(L, CountMessage::Standard, name, 1);
    // The reference taken from the function goes to the manager under the menu-clicked type, the
    // same type the unregister method removes.
    ScriptHandlerMgr::getInstance()->addObjectHandler(self, refHandler(L, 2),
                                                      ScriptHandlerMgr::HANDLER_MENU_CLICKED);
    return 0;
}

int MenuItem_unregisterScriptTapHandler(lua_State* L) {
    const char* name = "cc.MenuItem:unregisterScriptTapHandler";
    MenuItem* self = checkSelf<MenuItem>(L, "cc.MenuItem", name);
    expectCount(L, CountMessage::Standard, name, 0);
    // Only this item's menu-clicked handler is removed; handlers of other types that it holds
    // stay.
    ScriptHandlerMgr::getInstance()->removeObjectHandler(self, ScriptHandlerMgr::HANDLER_MENU_CLICKED);
    return 0;
}

// --- menu item constructors

int MenuItemImage_create(lua_State* L) {
    const char* name = "cc.MenuItemImage:create";
    // The count leaves the receiver out: create("a.png", "b.png") gives 2 and reads indices 2 and
    // 3.
    int argc = argumentCount(L);
    MenuItemImage* item = nullptr;
    // No names gives an item with no images; two or three names are passed in order, each read
    // through luaStringOrEmpty with an empty default.
    if (argc == 0) {
        item = MenuItemImage::create();
    } else if (argc == 2) {
        item = MenuItemImage::create(luaStringOrEmpty(L, 2, ""), luaStringOrEmpty(L, 3, ""));
    } else if (argc == 3) {
        item = MenuItemImage::create(luaStringOrEmpty(L, 2, ""), luaStringOrEmpty(L, 3, ""),
                                     luaStringOrEmpty(L, 4, ""));
    } else {
        // One name, or four or more, is refused, with 0 reported as the expected count.
        return wrongCount(L, CountMessage::Standard, name, argc, 0);
    }
    pushObject(L, item, "cc.MenuItemImage");
    return 1;
}

int MenuItemLabel_create(lua_State* L) {
    const char* name = "cc.MenuItemLabel:create";
    expectCount(L, CountMessage::Standard, name, 1);
    // A missing or non-node argument returns no result, so the script gets nil and no item is
    // made.
    Node* label = objectAt<Node>(L, 2, "cc.Node");
    if (!label) return 0;
    pushObject(L, MenuItemLabel::create(label), "cc.MenuItemLabel");
    return 1;
}

int MenuItemFont_create(lua_State* L) {
    const char* name = "cc.MenuItemFont:create";
    expectCount(L, CountMessage::Standard, name, 1);
    // The one argument is a string, read with an empty default.
    pushObject(L, MenuItemFont::create(luaStringOrEmpty(L, 2, "")), "cc.MenuItemFont");
    return 1;
}

int MenuItemSprite_create(lua_State* L) {
    const char* name = "cc.MenuItemSprite:create";
    int argc = argumentCount(L);
    // Two or three nodes are taken; any other count is reported against 3.
    if (argc != 2 && argc != 3) return wrongCount(L, CountMessage::Standard, name, argc, 3);
    Node* normal = objectAt<Node>(L, 2, "cc.Node");
    Node* selected = objectAt<Node>(L, 3, "cc.Node");
    if (!normal || !selected) return 0;
    Node* disabled = nullptr;
    // The third node is optional: with nil, or with only two arguments, disabled stays null;
    // create(n, s, 5) returns nothing because 5 is neither nil nor a node.
    if (argc == 3 && !lua_isnil(L, 4) && !(disabled = objectAt<Node>(L, 4, "cc.Node"))) return 0;
    pushObject(L, MenuItemSprite::create(normal, selected, disabled), "cc.MenuItemSprite");
    return 1;
}

int MenuItemToggle_create(lua_State* L) {
    const char* name = "cc.MenuItemToggle:create";
    int argc = argumentCount(L);
    if (argc < 1) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    MenuItemToggle* toggle = MenuItemToggle::create();
    if (!toggle) return 0;
    // Every argument from index 2 is tried, and values that are not menu items are skipped, so
    // create(a, nil, b) adds a and b as sub items 0 and 1.
    for (int i = 2; i <= lua_gettop(L); ++i)
        if (MenuItem* item = objectAt<MenuItem>(L, i, "cc.MenuItem")) toggle->addSubItem(item);
    // The selection is set after the loop, so index 0 is the first sub item that was actually
    // added.
    toggle->setSelectedIndex(0);
    pushObject(L, toggle, "cc.MenuItemToggle");
    return 1;
}

// --- cc.Menu

int Menu_create(lua_State* L) {
    int argc = argumentCount(L);
    if (argc < 0) return wrongCount(L, CountMessage::Create, nullptr, argc, 0);
    if (argc == 0) {
        pushObject(L, Menu::create(), "cc.Menu");
        return 1;
    }
    // Anything but a menu item (nil, numbers, tables, other objects) is passed over.
    Vector<MenuItem*> items;
    // As with the toggle, skipped values leave no gap; a call with only non-items still builds a
    // menu, from an empty vector.
    for (int i = 2; i <= lua_gettop(L); ++i)
        if (MenuItem* item = objectAt<MenuItem>(L, i, "cc.MenuItem")) items.pushBack(item);
    pushObject(L, Menu::createWithArray(items), "cc.Menu");
    return 1;
}

// Both layouts share this: the member pointer picks the engine call, and the name and message kind
// only shape the count error.
template <void (Menu::*Align)(const ValueVector&)>
int alignItems(lua_State* L, const char* name, CountMessage message) {
    Menu* self = checkSelf<Menu>(L, "cc.Menu", name);
    int argc = argumentCount(L);
    if (argc < 1) return wrongCount(L, message, name, argc, 1);
    ValueVector layout;
    // All argc arguments go into one value list, so alignItemsInColumns(2, 3) passes {2, 3}; when
    // the conversion fails, the menu is left as it was and nothing is returned.
    if (luaArgsToValueVector(L, argc, &layout)) (self->*Align)(layout);
    return 0;
}

int Menu_alignItemsInRows(lua_State* L) {
    return alignItems<&Menu::alignItemsInRowsWithArray>(L, "cc.Menu:alignItemsInRows", CountMessage::AlignItemsInRows);
}

int Menu_alignItemsInColumns(lua_State* L) {
    return alignItems<&Menu::alignItemsInColumnsWithArray>(L, "cc.Menu:alignItemsInColumns",
                                                           CountMessage::AlignItemsInColumns);
}

// --- cc.LayerMultiplex

int LayerMultiplex_create(lua_State* L) {
    const char* name = "cc.LayerMultiplex:create";
    int argc = argumentCount(L);
    if (argc < 1) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    Vector<Ref*> objects;
    // A failed conversion raises a Lua error rather than returning nil.
    if (!luaArgsToRefVector(L, argc, &objects))
        return luaL_error(L, "error in tolua_cocos2dx_LayerMultiplex_create \n");
    // Only layers can be multiplexed; other objects in the list are passed over.
    Vector<Layer*> layers;
    for (Ref* object : objects)
        if (auto* layer = dynamic_cast<Layer*>(object)) layers.pushBack(layer);
    pushObject(L, LayerMultiplex::createWithArray(layers), "cc.LayerMultiplex");
    return 1;
}

}  // namespace

// Each table ends with a null pair, which marks its end for whoever walks it.
const luaL_Reg kMenuItemManualMethods[] = {
    {"registerScriptTapHandler", MenuItem_registerScriptTapHandler},
    {"unregisterScriptTapHandler", MenuItem_unregisterScriptTapHandler},
    {nullptr, nullptr},
};
const luaL_Reg kMenuItemImageManualMethods[] = {{"create", MenuItemImage_create}, {nullptr, nullptr}};
const luaL_Reg kMenuItemLabelManualMethods[] = {{"create", MenuItemLabel_create}, {nullptr, nullptr}};
const luaL_Reg kMenuItemFontManualMethods[] = {{"create", MenuItemFont_create}, {nullptr, nullptr}};
const luaL_Reg kMenuItemSpriteManualMethods[] = {{"create", MenuItemSprite_create}, {nullptr, nullptr}};
const luaL_Reg kMenuItemToggleManualMethods[] = {{"create", MenuItemToggle_create}, {nullptr, nullptr}};
const luaL_Reg kMenuManualMethods[] = {
    {"create", Menu_create},
    {"alignItemsInRows", Menu_alignItemsInRows},
    {"alignItemsInColumns", Menu_alignItemsInColumns},
    {nullptr, nullptr},
};
const luaL_Reg kLayerMultiplexManualMethods[] = {{"create", LayerMultiplex_create}, {nullptr, nullptr}};

}  // namespace manual
