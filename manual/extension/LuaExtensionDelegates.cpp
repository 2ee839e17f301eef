// Forwarding of scroll-view, table-view and assets-manager calls to Lua handlers.
#include "LuaExtensionDelegates.h"

#include "cocos2d/ManualSupport.h"

#include "LuaEngine.h"
#include "LuaEventRecords.h"
#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"

#include "base/ScriptSupport.h"

#include <climits>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace manual {

namespace {

typedef ScriptHandlerMgr Mgr;

// A null object gives 0 without consulting the handler manager, and 0 means no handler.
int handlerOf(void* object, int type) {
    return object ? Mgr::getInstance()->getObjectHandler(object, type) : 0;
}

// A table-view event {table, record of the second value}.
void sendTableEvent(TableView* table, int type, void* value) {
    // Any missing piece, whether the engine, the table or a handler for this event type, drops the
    // event. A scroll view that is not a table reaches this point as null and is dropped too.
    LuaEngine* engine = LuaEngine::getInstanceIfExists();
    if (!engine || !table || !handlerOf(table, type)) return;
    LuaTableViewEventData record(value);
    BasicScriptData data(table, &record);
    engine->handleEvent(type, &data);
}

// A data-source question about the table; the reader runs only when the handler returned.
void askTable(TableView* table, int type, ssize_t idx, int results,
              const std::function<void(lua_State*, int)>& reader) {
    LuaEngine* engine = LuaEngine::getInstanceIfExists();
    if (!engine || !table || !handlerOf(table, type)) return;
    // The index is clamped into the int range, so an idx above INT_MAX arrives as INT_MAX. The
    // record points at this local, so it is valid only during handleEvent.
    int index = idx < INT_MIN ? INT_MIN : (idx > INT_MAX ? INT_MAX : static_cast<int>(idx));
    LuaTableViewEventData record(&index);
    BasicScriptData data(table, &record);
    // The engine is told how many results to expect, and the reader must pop exactly that many.
    engine->handleEvent(type, &data, results, reader);
}

float popNumber(lua_State* L) {
    // A value that is not a number reads as 0, but it is popped all the same, which keeps the next
    // pop aligned.
    const float value = lua_isnumber(L, -1) ? narrowToFloat(lua_tonumber(L, -1)) : 0.0f;
    lua_pop(L, 1);
    return value;
}

void sendAssetsEvent(void* delegate, int type, int value) {
    LuaEngine* engine = LuaEngine::getInstanceIfExists();
    if (!engine || !handlerOf(delegate, type)) return;
    // The event value is the address of the local int, valid only for this call.
    BasicScriptData data(delegate, &value);
    engine->handleEvent(type, &data);
}

}  // namespace

// --- scroll view ---

void LuaScrollViewDelegate::scrollViewDidScroll(ScrollView* view) {
    // The view itself is the object its handlers are looked up on.
    if (view) sendObjectCommonEvent(view, Mgr::HANDLER_SCROLLVIEW_SCROLL);
}

void LuaScrollViewDelegate::scrollViewDidZoom(ScrollView* view) {
    if (view) sendObjectCommonEvent(view, Mgr::HANDLER_SCROLLVIEW_ZOOM);
}

// --- table view delegate ---
// Scroll and zoom reach a table's handlers only when the view is a table.

void LUA_TableViewDelegate::scrollViewDidScroll(ScrollView* view) {
    // A plain ScrollView fails the cast and is therefore ignored.
    sendTableEvent(dynamic_cast<TableView*>(view), Mgr::HANDLER_SCROLLVIEW_SCROLL, nullptr);
}

void LUA_TableViewDelegate::scrollViewDidZoom(ScrollView* view) {
    sendTableEvent(dynamic_cast<TableView*>(view), Mgr::HANDLER_SCROLLVIEW_ZOOM, nullptr);
}

void LUA_TableViewDelegate::tableCellTouched(TableView* table, TableViewCell* cell) {
    // A null cell sends nothing, so handlers always receive a cell.
    if (cell) sendTableEvent(table, Mgr::HANDLER_TABLECELL_TOUCHED, cell);
}

void LUA_TableViewDelegate::tableCellHighlight(TableView* table, TableViewCell* cell) {
    if (cell) sendTableEvent(table, Mgr::HANDLER_TABLECELL_HIGHLIGHT, cell);
}

void LUA_TableViewDelegate::tableCellUnhighlight(TableView* table, TableViewCell* cell) {
    if (cell) sendTableEvent(table, Mgr::HANDLER_TABLECELL_UNHIGHLIGHT, cell);
}

void LUA_TableViewDelegate::tableCellWillRecycle(TableView* table, TableViewCell* cell) {
    if (cell) sendTableEvent(table, Mgr::HANDLER_TABLECELL_WILL_RECYCLE, cell);
}

// --- table view data source ---

Size LUA_TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t idx) {
    // Both values stay at zero when no handler answers, which gives Size(0, 0).
    float width = 0.0f, height = 0.0f;
    // The handler answers width, height: the height is on top.
    askTable(table, Mgr::HANDLER_TABLECELL_SIZE_FOR_INDEX, idx, 2, [&](lua_State* L, int) {
        // If the handler returns 100, 40, the first pop gives the height 40 and the second gives
        // the width 100.
        height = popNumber(L);
        width = popNumber(L);
    });
    return Size(width, height);
}

TableViewCell* LUA_TableViewDataSource::tableCellAtIndex(TableView* table, ssize_t idx) {
    TableViewCell* cell = nullptr;
    askTable(table, Mgr::HANDLER_TABLECELL_AT_INDEX, idx, 1, [&](lua_State* L, int) {
        // A result that is not a "cc.TableViewCell" yields null.
        if (!luaToObject(L, -1, "cc.TableViewCell", &cell)) cell = nullptr;
        lua_pop(L, 1);
    });
    return cell;
}

ssize_t LUA_TableViewDataSource::numberOfCellsInTableView(TableView* table) {
    ssize_t count = 0;
    // Counting has no index, so 0 stands in the record.
    askTable(table, Mgr::HANDLER_TABLEVIEW_NUMBER_OF_CELLS, 0, 1, [&](lua_State* L, int) {
        // A fractional count is truncated, so 3.9 gives 3. A value that is not a number gives 0.
        count = lua_isnumber(L, -1) ? luacore::saturatingTruncate<ssize_t>(lua_tonumber(L, -1)) : 0;
        lua_pop(L, 1);
    });
    return count;
}

// --- assets manager ---

LuaAssetsManagerDelegateProtocol::~LuaAssetsManagerDelegateProtocol() {
    // Scripts register on this object, which Lua never sees: nothing else would release its handlers.
    Mgr::getInstance()->removeObjectAllHandlers(static_cast<void*>(this));
}

void LuaAssetsManagerDelegateProtocol::onError(AssetsManager::ErrorCode errorCode) {
    // The error code arrives as its integer value.
    sendAssetsEvent(static_cast<void*>(this), Mgr::HANDLER_ASSETSMANAGER_ERROR, static_cast<int>(errorCode));
}

void LuaAssetsManagerDelegateProtocol::onProgress(int percent) {
    sendAssetsEvent(static_cast<void*>(this), Mgr::HANDLER_ASSETSMANAGER_PROGRESS, percent);
}

void LuaAssetsManagerDelegateProtocol::onSuccess() {
    // Success carries the value 0.
    sendAssetsEvent(static_cast<void*>(this), Mgr::HANDLER_ASSETSMANAGER_SUCCESS, 0);
}

}  // namespace manual
