// Plain methods of the extension module: what scripts need to make controls, scroll views, table views and
// their cells, and to drive and read them.
#include "ExtensionMethods.h"

#include "BindingSupport.h"
#include "LuaBasicConversions.h"
#include "LuaObjectConversions.h"

#include "extension/ControlButton.h"
#include "extension/TableView.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using bindings::checkFloat;
using bindings::checkSize;
using bindings::checkVec2;
using bindings::wrongArgumentCount;

namespace {

// Methods without arguments that answer a boolean, and setters of one boolean.
#define BOOL_GETTER(Class, luaClass, method)                                                           \
    int Class##_##method(lua_State* L) {                                                               \
        auto* self = bindings::self<Class>(L, luaClass, "lua_cocos2dx_extension_" #Class "_" #method); \
        bindings::expectArgumentCount(L, luaClass ":" #method, 0);                                     \
        lua_pushboolean(L, self->method());                                                            \
        return 1;                                                                                      \
    }
// Both macros define a function named Class_method and build its names by pasting literals:
// BOOL_SETTER(Control, "cc.Control", setEnabled) defines Control_setEnabled, with fn
// "lua_cocos2dx_extension_Control_setEnabled" and count name "cc.Control:setEnabled". The setter
// expects one argument and reads it as a boolean from index 2; the getter expects none and pushes
// the method's result with lua_pushboolean.
#define BOOL_SETTER(Class, luaClass, method)                           \
    int Class##_##method(lua_State* L) {                               \
        const char* fn = "lua_cocos2dx_extension_" #Class "_" #method; \
        auto* self = bindings::self<Class>(L, luaClass, fn);           \
        bindings::expectArgumentCount(L, luaClass ":" #method, 1);     \
        self->method(bindings::checkBoolean(L, 2, fn));                \
        return 0;                                                      \
    }

// --- cc.Control
// ---------------------------------------------------------------------------------------------

int Control_sendActionsForControlEvents(lua_State* L) {
    // The control events are read as one integer from index 2 and passed unchanged to
    // sendActionsForControlEvents.
    const char* fn = "lua_cocos2dx_extension_Control_sendActionsForControlEvents";
    auto* self = bindings::self<Control>(L, "cc.Control", fn);
    bindings::expectArgumentCount(L, "cc.Control:sendActionsForControlEvents", 1);
    self->sendActionsForControlEvents(bindings::checkInt(L, 2, fn));
    return 0;
}

// These expand to Control_setEnabled, Control_isEnabled and the other functions that
// kControlMethods lists by name, so each macro's method argument must match the Control method it
// calls.
BOOL_SETTER(Control, "cc.Control", setEnabled)
BOOL_GETTER(Control, "cc.Control", isEnabled)
BOOL_SETTER(Control, "cc.Control", setSelected)
BOOL_GETTER(Control, "cc.Control", isSelected)
BOOL_GETTER(Control, "cc.Control", isHighlighted)

int Control_create(lua_State* L) {
    // Both create functions pass the Lua class and the count name to createObject and return its
    // result.
    return bindings::createObject<Control>(L, "cc.Control", "cc.Control:create");
}

int ControlButton_create(lua_State* L) {
    return bindings::createObject<ControlButton>(L, "cc.ControlButton", "cc.ControlButton:create");
}

// --- cc.ScrollView
// ------------------------------------------------------------------------------------------

int ScrollView_create(lua_State* L) {
    // Three shapes: no arguments calls ScrollView::create(), one argument is a size with a null
    // container, and two are a size and a node. For example, create(size) gives n = 1, so
    // container stays nullptr, and any n above 2 is reported with 2 as the expected count.
    const char* fn = "lua_cocos2dx_extension_ScrollView_create";
    const int n = bindings::argumentCount(L);
    if (n == 0) {
        objectToLua(L, "cc.ScrollView", ScrollView::create());
        return 1;
    }
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.ScrollView:create", n, 2);
    const Size size = checkSize(L, 2, fn);
    Node* container = nullptr;
    // The container is read only when n is 2; if index 3 does not convert to cc.Node, the binding
    // returns invalidArguments' result and creates nothing.
    if (n == 2 && !luaToObject(L, 3, "cc.Node", &container)) return bindings::invalidArguments(L, fn);
    objectToLua(L, "cc.ScrollView", ScrollView::create(size, container));
    return 1;
}

int ScrollView_setContentOffset(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_ScrollView_setContentOffset";
    auto* self = bindings::self<ScrollView>(L, "cc.ScrollView", fn);
    const int n = bindings::argumentCount(L);
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.ScrollView:setContentOffset", n, 1);
    const Vec2 offset = checkVec2(L, 2, fn);
    // The && keeps index 3 unread when only the offset is given, so setContentOffset(v) passes
    // false and setContentOffset(v, true) passes true.
    self->setContentOffset(offset, n == 2 && bindings::checkBoolean(L, 3, fn));
    return 0;
}

int ScrollView_getContentOffset(lua_State* L) {
    auto* self =
        bindings::self<ScrollView>(L, "cc.ScrollView", "lua_cocos2dx_extension_ScrollView_getContentOffset");
    bindings::expectArgumentCount(L, "cc.ScrollView:getContentOffset", 0);
    vec2ToLua(L, self->getContentOffset());
    return 1;
}

// minContainerOffset and maxContainerOffset take no arguments and push the Vec2 the scroll view
// returns through vec2ToLua.
int ScrollView_minContainerOffset(lua_State* L) {
    auto* self = bindings::self<ScrollView>(L, "cc.ScrollView",
                                            "lua_cocos2dx_extension_ScrollView_minContainerOffset");
    bindings::expectArgumentCount(L, "cc.ScrollView:minContainerOffset", 0);
    vec2ToLua(L, self->minContainerOffset());
    return 1;
}

int ScrollView_maxContainerOffset(lua_State* L) {
    auto* self = bindings::self<ScrollView>(L, "cc.ScrollView",
                                            "lua_cocos2dx_extension_ScrollView_maxContainerOffset");
    bindings::expectArgumentCount(L, "cc.ScrollView:maxContainerOffset", 0);
    vec2ToLua(L, self->maxContainerOffset());
    return 1;
}

int ScrollView_setViewSize(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_ScrollView_setViewSize";
    auto* self = bindings::self<ScrollView>(L, "cc.ScrollView", fn);
    bindings::expectArgumentCount(L, "cc.ScrollView:setViewSize", 1);
    // The size is read from index 2 with checkSize, the same reader create uses for its first
    // argument.
    self->setViewSize(checkSize(L, 2, fn));
    return 0;
}

int ScrollView_getViewSize(lua_State* L) {
    auto* self =
        bindings::self<ScrollView>(L, "cc.ScrollView", "lua_cocos2dx_extension_ScrollView_getViewSize");
    bindings::expectArgumentCount(L, "cc.ScrollView:getViewSize", 0);
    sizeToLua(L, self->getViewSize());
    return 1;
}

// The size of the content (the container), not of the view.
int ScrollView_getContentSize(lua_State* L) {
    auto* self =
        bindings::self<ScrollView>(L, "cc.ScrollView", "lua_cocos2dx_extension_ScrollView_getContentSize");
    bindings::expectArgumentCount(L, "cc.ScrollView:getContentSize", 0);
    sizeToLua(L, self->getContentSize());
    return 1;
}

int ScrollView_getContainer(lua_State* L) {
    auto* self =
        bindings::self<ScrollView>(L, "cc.ScrollView", "lua_cocos2dx_extension_ScrollView_getContainer");
    bindings::expectArgumentCount(L, "cc.ScrollView:getContainer", 0);
    // The container is pushed as cc.Node whatever its own class.
    objectToLua(L, "cc.Node", self->getContainer());
    return 1;
}

int ScrollView_setContainer(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_ScrollView_setContainer";
    auto* self = bindings::self<ScrollView>(L, "cc.ScrollView", fn);
    bindings::expectArgumentCount(L, "cc.ScrollView:setContainer", 1);
    Node* container = nullptr;
    // Unlike in create, the container here is required: a value at index 2 that does not convert
    // to cc.Node returns invalidArguments' result, and setContainer is never called, so the
    // current container stays in place.
    if (!luaToObject(L, 2, "cc.Node", &container)) return bindings::invalidArguments(L, fn);
    self->setContainer(container);
    return 0;
}

int ScrollView_setDirection(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_ScrollView_setDirection";
    auto* self = bindings::self<ScrollView>(L, "cc.ScrollView", fn);
    bindings::expectArgumentCount(L, "cc.ScrollView:setDirection", 1);
    const int direction = bindings::checkInt(L, 2, fn);
    // Only integers from -1 to 2 reach the static_cast, so 2 is accepted while 3 or -2 returns
    // invalidArguments' result; out-of-range numbers never become Direction values.
    if (direction < -1 || direction > 2) return bindings::invalidArguments(L, fn);
    self->setDirection(static_cast<ScrollView::Direction>(direction));
    return 0;
}

int ScrollView_getDirection(lua_State* L) {
    auto* self =
        bindings::self<ScrollView>(L, "cc.ScrollView", "lua_cocos2dx_extension_ScrollView_getDirection");
    bindings::expectArgumentCount(L, "cc.ScrollView:getDirection", 0);
    // The enum goes back as its integer, in the same numbering setDirection accepts.
    lua_pushinteger(L, static_cast<int>(self->getDirection()));
    return 1;
}

int ScrollView_setZoomScale(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_ScrollView_setZoomScale";
    auto* self = bindings::self<ScrollView>(L, "cc.ScrollView", fn);
    const int n = bindings::argumentCount(L);
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.ScrollView:setZoomScale", n, 1);
    const float scale = checkFloat(L, 2, fn);
    // As with setContentOffset, the optional boolean at index 3 is read only when two arguments
    // are given, and it is false otherwise.
    self->setZoomScale(scale, n == 2 && bindings::checkBoolean(L, 3, fn));
    return 0;
}

int ScrollView_getZoomScale(lua_State* L) {
    auto* self =
        bindings::self<ScrollView>(L, "cc.ScrollView", "lua_cocos2dx_extension_ScrollView_getZoomScale");
    bindings::expectArgumentCount(L, "cc.ScrollView:getZoomScale", 0);
    lua_pushnumber(L, self->getZoomScale());
    return 1;
}

// The touch, bounce, dragging and moved flags use the same macros; isDragging and isTouchMoved
// have getters only.
BOOL_SETTER(ScrollView, "cc.ScrollView", setTouchEnabled)
BOOL_GETTER(ScrollView, "cc.ScrollView", isTouchEnabled)
BOOL_SETTER(ScrollView, "cc.ScrollView", setBounceable)
BOOL_GETTER(ScrollView, "cc.ScrollView", isBounceable)
BOOL_GETTER(ScrollView, "cc.ScrollView", isDragging)
BOOL_GETTER(ScrollView, "cc.ScrollView", isTouchMoved)

// --- cc.TableView and cc.TableViewCell
// ----------------------------------------------------------------------

int TableView_reloadData(lua_State* L) {
    auto* self = bindings::self<TableView>(L, "cc.TableView", "lua_cocos2dx_extension_TableView_reloadData");
    bindings::expectArgumentCount(L, "cc.TableView:reloadData", 0);
    self->reloadData();
    return 0;
}

int TableView_dequeueCell(lua_State* L) {
    auto* self = bindings::self<TableView>(L, "cc.TableView", "lua_cocos2dx_extension_TableView_dequeueCell");
    bindings::expectArgumentCount(L, "cc.TableView:dequeueCell", 0);
    // Pushes whatever dequeueCell returns, under the same cc.TableViewCell class that
    // TableViewCell_create uses.
    objectToLua(L, "cc.TableViewCell", self->dequeueCell());
    return 1;
}

int TableView_cellAtIndex(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_TableView_cellAtIndex";
    auto* self = bindings::self<TableView>(L, "cc.TableView", fn);
    bindings::expectArgumentCount(L, "cc.TableView:cellAtIndex", 1);
    // The index is read as an integer from index 2, and the cell at it is pushed as
    // cc.TableViewCell.
    objectToLua(L, "cc.TableViewCell", self->cellAtIndex(bindings::checkInt(L, 2, fn)));
    return 1;
}

int TableView_updateCellAtIndex(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_TableView_updateCellAtIndex";
    auto* self = bindings::self<TableView>(L, "cc.TableView", fn);
    bindings::expectArgumentCount(L, "cc.TableView:updateCellAtIndex", 1);
    self->updateCellAtIndex(bindings::checkInt(L, 2, fn));
    return 0;
}

int TableView_setVerticalFillOrder(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_TableView_setVerticalFillOrder";
    auto* self = bindings::self<TableView>(L, "cc.TableView", fn);
    bindings::expectArgumentCount(L, "cc.TableView:setVerticalFillOrder", 1);
    const int order = bindings::checkInt(L, 2, fn);
    // Only 0 and 1 are accepted before the cast to VerticalFillOrder; any other integer, such as
    // 2, returns invalidArguments' result.
    if (order != 0 && order != 1) return bindings::invalidArguments(L, fn);
    self->setVerticalFillOrder(static_cast<TableView::VerticalFillOrder>(order));
    return 0;
}

int TableView_getVerticalFillOrder(lua_State* L) {
    auto* self =
        bindings::self<TableView>(L, "cc.TableView", "lua_cocos2dx_extension_TableView_getVerticalFillOrder");
    bindings::expectArgumentCount(L, "cc.TableView:getVerticalFillOrder", 0);
    // Pushed as an integer in the same numbering setVerticalFillOrder accepts.
    lua_pushinteger(L, static_cast<int>(self->getVerticalFillOrder()));
    return 1;
}

// Scripts make cells both ways; either gives an autoreleased cell.
int TableViewCell_create(lua_State* L) {
    return bindings::createObject<TableViewCell>(L, "cc.TableViewCell", "cc.TableViewCell:create");
}

// Differs from TableViewCell_create only in the count name it passes to createObject.
int TableViewCell_new(lua_State* L) {
    return bindings::createObject<TableViewCell>(L, "cc.TableViewCell", "cc.TableViewCell:new");
}

int TableViewCell_getIdx(lua_State* L) {
    auto* self =
        bindings::self<TableViewCell>(L, "cc.TableViewCell", "lua_cocos2dx_extension_TableViewCell_getIdx");
    bindings::expectArgumentCount(L, "cc.TableViewCell:getIdx", 0);
    // The index is cast to lua_Number and pushed with lua_pushnumber, whereas getDirection and
    // getVerticalFillOrder use lua_pushinteger.
    lua_pushnumber(L, static_cast<lua_Number>(self->getIdx()));
    return 1;
}

int TableViewCell_setIdx(lua_State* L) {
    const char* fn = "lua_cocos2dx_extension_TableViewCell_setIdx";
    auto* self = bindings::self<TableViewCell>(L, "cc.TableViewCell", fn);
    bindings::expectArgumentCount(L, "cc.TableViewCell:setIdx", 1);
    // setIdx reads the new index with checkInt, the same integer reader that cellAtIndex uses.
    self->setIdx(bindings::checkInt(L, 2, fn));
    return 0;
}

int TableViewCell_reset(lua_State* L) {
    auto* self =
        bindings::self<TableViewCell>(L, "cc.TableViewCell", "lua_cocos2dx_extension_TableViewCell_reset");
    bindings::expectArgumentCount(L, "cc.TableViewCell:reset", 0);
    self->reset();
    return 0;
}

}  // namespace

namespace bindings {

// These tables live in namespace bindings rather than the anonymous one, so the class rows in
// ExtensionClasses.cpp can name them, as in bindings::kControlMethods.
const luaL_Reg kControlMethods[] = {
    {"create", Control_create},
    {"sendActionsForControlEvents", Control_sendActionsForControlEvents},
    {"setEnabled", Control_setEnabled},
    {"isEnabled", Control_isEnabled},
    {"setSelected", Control_setSelected},
    {"isSelected", Control_isSelected},
    {"isHighlighted", Control_isHighlighted},
    {nullptr, nullptr},
};

// ControlButton gets only create here.
const luaL_Reg kControlButtonMethods[] = {{"create", ControlButton_create}, {nullptr, nullptr}};

// Each entry's Lua name matches the method it wraps, and the null pair at the end closes the
// table.
const luaL_Reg kScrollViewMethods[] = {
    {"create", ScrollView_create},
    {"setContentOffset", ScrollView_setContentOffset},
    {"getContentOffset", ScrollView_getContentOffset},
    {"minContainerOffset", ScrollView_minContainerOffset},
    {"maxContainerOffset", ScrollView_maxContainerOffset},
    {"setViewSize", ScrollView_setViewSize},
    {"getViewSize", ScrollView_getViewSize},
    {"getContentSize", ScrollView_getContentSize},
    {"getContainer", ScrollView_getContainer},
    {"setContainer", ScrollView_setContainer},
    {"setDirection", ScrollView_setDirection},
    {"getDirection", ScrollView_getDirection},
    {"setZoomScale", ScrollView_setZoomScale},
    {"getZoomScale", ScrollView_getZoomScale},
    {"setTouchEnabled", ScrollView_setTouchEnabled},
    {"isTouchEnabled", ScrollView_isTouchEnabled},
    {"setBounceable", ScrollView_setBounceable},
    {"isBounceable", ScrollView_isBounceable},
    {"isDragging", ScrollView_isDragging},
    {"isTouchMoved", ScrollView_isTouchMoved},
    {nullptr, nullptr},
};

const luaL_Reg kTableViewMethods[] = {
    {"reloadData", TableView_reloadData},
    {"dequeueCell", TableView_dequeueCell},
    {"cellAtIndex", TableView_cellAtIndex},
    {"updateCellAtIndex", TableView_updateCellAtIndex},
    {"setVerticalFillOrder", TableView_setVerticalFillOrder},
    {"getVerticalFillOrder", TableView_getVerticalFillOrder},
    {nullptr, nullptr},
};

// create and new are both listed, mapped to two functions with the same effect.
const luaL_Reg kTableViewCellMethods[] = {
    {"create", TableViewCell_create}, {"new", TableViewCell_new},     {"getIdx", TableViewCell_getIdx},
    {"setIdx", TableViewCell_setIdx}, {"reset", TableViewCell_reset}, {nullptr, nullptr},
};

}  // namespace bindings
