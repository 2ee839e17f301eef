// cc.ScrollView and cc.TableView: the forwarding delegate and data source, and the Lua handlers they call.
#include "ExtensionManualMethods.h"
#include "LuaExtensionDelegates.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaScriptHandlerMgr.h"

#include "extension/TableView.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace manual {

namespace {

typedef ScriptHandlerMgr Mgr;

const char* const kScrollView = "cc.ScrollView";
const char* const kTableView = "cc.TableView";

// registry add (object, handler at 2, base + kind at 3); a kind that leaves the type range stores nothing.
void addKindHandler(lua_State* L, void* object, int base) {
    const int handler = refHandler(L, 2);
    int type = 0;
    if (!handlerTypeFor(base, lua_tonumber(L, 3), &type)) {
        releaseHandler(handler);
        return;
    }
    Mgr::getInstance()->addObjectHandler(object, handler, type);
}

void removeKindHandler(lua_State* L, void* object, int base) {
    int type = 0;
    if (handlerTypeFor(base, lua_tonumber(L, 2), &type))
        Mgr::getInstance()->removeObjectHandler(object, type);
}

// The view holds its forwarding delegate itself (not through its user object, which scripts may replace).
int ScrollView_setDelegate(lua_State* L) {
    ScrollView* view = checkSelf<ScrollView>(L, kScrollView, "cc.ScrollView:setDelegate");
    expectCount(L, CountMessage::ScrollViewQuotedWithoutHas, "setDelegate", 0);
    auto* delegate = new LuaScrollViewDelegate();
    view->setDelegate(delegate);
    delegate->release();
    return 0;
}

// Kind 0 scroll, 1 zoom.
int ScrollView_registerScriptHandler(lua_State* L) {
    const char* name = "cc.ScrollView:registerScriptHandler";
    ScrollView* view = checkSelf<ScrollView>(L, kScrollView, name);
    expectCount(L, CountMessage::ScrollViewFunction, name, 2);
    addKindHandler(L, view, Mgr::HANDLER_SCROLLVIEW_SCROLL);
    return 0;
}

int ScrollView_unregisterScriptHandler(lua_State* L) {
    const char* name = "cc.ScrollView:unregisterScriptHandler";
    ScrollView* view = checkSelf<ScrollView>(L, kScrollView, name);
    expectCount(L, CountMessage::ScrollViewFunctionWide, name, 1);
    removeKindHandler(L, view, Mgr::HANDLER_SCROLLVIEW_SCROLL);
    return 0;
}

// cc.TableView:create(size [, container]): a table with a forwarding data source, loaded once. A container
// that is not a node makes no table.
int TableView_create(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc != 1 && argc != 2)
        return wrongCount(L, CountMessage::TableViewQuotedWithoutHas, "create", argc, 1);
    Size size;
    luaToSize(L, 2, &size);
    Node* container = nullptr;
    if (argc == 2 && !luaToObject(L, 3, "cc.Node", &container)) return 0;
    auto* source = new LUA_TableViewDataSource();
    TableView* table =
        argc == 2 ? TableView::create(source, size, container) : TableView::create(source, size);
    source->release();
    if (!table) return 0;
    table->reloadData();
    pushObject(L, table, kTableView);
    return 1;
}

int TableView_setDataSource(lua_State* L) {
    TableView* table = checkSelf<TableView>(L, kTableView, "cc.TableView:setDataSource");
    expectCount(L, CountMessage::TableViewQuotedWithoutHas, "setDataSource", 0);
    auto* source = new LUA_TableViewDataSource();
    table->setDataSource(source);
    source->release();
    return 0;
}

int TableView_setDelegate(lua_State* L) {
    TableView* table = checkSelf<TableView>(L, kTableView, "cc.TableView:setDelegate");
    expectCount(L, CountMessage::TableViewQuotedWithoutHas, "setDelegate", 0);
    auto* delegate = new LUA_TableViewDelegate();
    table->setDelegate(delegate);
    delegate->release();
    return 0;
}

// Kinds 0-8: scroll, zoom, cell touched, highlight, unhighlight, will recycle, cell size, cell at index,
// number of cells.
int TableView_registerScriptHandler(lua_State* L) {
    const char* name = "cc.TableView:registerScriptHandler";
    TableView* table = checkSelf<TableView>(L, kTableView, name);
    expectCount(L, CountMessage::Standard, name, 2);
    addKindHandler(L, table, Mgr::HANDLER_SCROLLVIEW_SCROLL);
    return 0;
}

int TableView_unregisterScriptHandler(lua_State* L) {
    const char* name = "cc.TableView:unregisterScriptHandler";
    TableView* table = checkSelf<TableView>(L, kTableView, name);
    expectCount(L, CountMessage::Standard, name, 1);
    removeKindHandler(L, table, Mgr::HANDLER_SCROLLVIEW_SCROLL);
    return 0;
}

}  // namespace

const luaL_Reg kScrollViewManualMethods[] = {
    {"setDelegate", ScrollView_setDelegate},
    {"registerScriptHandler", ScrollView_registerScriptHandler},
    {"unregisterScriptHandler", ScrollView_unregisterScriptHandler},
    {nullptr, nullptr},
};

const luaL_Reg kTableViewManualMethods[] = {
    {"setDelegate", TableView_setDelegate},
    {"setDataSource", TableView_setDataSource},
    {"create", TableView_create},
    {"registerScriptHandler", TableView_registerScriptHandler},
    {"unregisterScriptHandler", TableView_unregisterScriptHandler},
    {nullptr, nullptr},
};

}  // namespace manual
