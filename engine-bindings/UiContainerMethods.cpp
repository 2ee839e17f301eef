// Plain methods of the ui module's scrolling containers (scroll, list and page views) and of the web view.
#include "UiClassMethods.h"
#include "UiMethodMacros.h"

#include "ui/CocosGUI.h"
#include "ui/UIWebView.h"

using namespace cocos2d;
using bindings::argumentCount;
using bindings::wrongArgumentCount;
using WebView = cocos2d::experimental::ui::WebView;

namespace {

// Lua class names given to the receiver checks and used as the class of pushed results; item and
// page lookups push their results as ccui.Widget whatever their native subclass, and
// getInnerContainer pushes as ccui.Layout.
const char* const kWidget = "ccui.Widget";
const char* const kLayout = "ccui.Layout";
const char* const kScrollView = "ccui.ScrollView";
const char* const kListView = "ccui.ListView";
const char* const kPageView = "ccui.PageView";
const char* const kWebView = "ccexp.WebView";

// ---- ccui.ScrollView ----

int ScrollView_create(lua_State* L) {
    // Parses no script arguments of its own; createObject gets the Lua class to push the new
    // object as, plus a name for its checks.
    return bindings::createObject<ui::ScrollView>(L, kScrollView, "ccui.ScrollView:create");
}

// Each macro line defines a ScrollView_<method> function, the name kUiScrollViewMethods points at.
// setDirection casts the script's integer straight to ScrollView::Direction, getDirection returns
// that integer, and the two jumpToPercent setters take a float percentage.
UI_SET_ENUM(ScrollView, ui::ScrollView, "ccui.ScrollView", setDirection, ui::ScrollView::Direction)
UI_GET_ENUM(ScrollView, ui::ScrollView, "ccui.ScrollView", getDirection)
UI_SET_SIZE(ScrollView, ui::ScrollView, "ccui.ScrollView", setInnerContainerSize)
UI_GET_SIZE(ScrollView, ui::ScrollView, "ccui.ScrollView", getInnerContainerSize)
UI_GET_VEC2(ScrollView, ui::ScrollView, "ccui.ScrollView", getInnerContainerPosition)
UI_GET_OBJECT(ScrollView, ui::ScrollView, "ccui.ScrollView", getInnerContainer, kLayout)
UI_ACTION(ScrollView, ui::ScrollView, "ccui.ScrollView", jumpToTop)
UI_ACTION(ScrollView, ui::ScrollView, "ccui.ScrollView", jumpToBottom)
UI_ACTION(ScrollView, ui::ScrollView, "ccui.ScrollView", jumpToLeft)
UI_ACTION(ScrollView, ui::ScrollView, "ccui.ScrollView", jumpToRight)
UI_SET_NUMBER(ScrollView, ui::ScrollView, "ccui.ScrollView", jumpToPercentVertical, float)
UI_SET_NUMBER(ScrollView, ui::ScrollView, "ccui.ScrollView", jumpToPercentHorizontal, float)
UI_SET_BOOL(ScrollView, ui::ScrollView, "ccui.ScrollView", setBounceEnabled)
UI_GET_BOOL(ScrollView, ui::ScrollView, "ccui.ScrollView", isBounceEnabled)
UI_SET_BOOL(ScrollView, ui::ScrollView, "ccui.ScrollView", setInertiaScrollEnabled)
UI_SET_BOOL(ScrollView, ui::ScrollView, "ccui.ScrollView", setScrollBarEnabled)

int ScrollView_setInnerContainerPosition(lua_State* L) {
    UI_SELF(ScrollView, ui::ScrollView, kScrollView, setInnerContainerPosition);
    // One argument after the receiver, so the position is at stack index 2.
    UI_COUNT("ccui.ScrollView", setInnerContainerPosition, 1);
    Vec2 position;
    // A value that luaToVec2 cannot convert ends the call with invalidArguments before the inner
    // container is moved.
    if (!luaToVec2(L, 2, &position))
        return bindings::invalidArguments(L, UI_FN(ScrollView, setInnerContainerPosition));
    self->setInnerContainerPosition(position);
    return 0;
}

// (time, attenuated) for the edges; (percent, time, attenuated) for the percentages.
#define SCROLL_TO_EDGE(method)                                                          \
    int ScrollView_##method(lua_State* L) {                                             \
        const char* fn = UI_FN(ScrollView, method);                                     \
        UI_SELF(ScrollView, ui::ScrollView, kScrollView, method);                       \
        UI_COUNT("ccui.ScrollView", method, 2);                                         \
        self->method(bindings::checkFloat(L, 2, fn), bindings::checkBoolean(L, 3, fn)); \
        return 0;                                                                       \
    }
// Same shape as the edge macro, but with three script arguments at indexes 2 to 4;
// sv:scrollToPercentVertical(50, 0.5, true) passes 50.0, 0.5 and true in that order.
#define SCROLL_TO_PERCENT(method)                                                    \
    int ScrollView_##method(lua_State* L) {                                          \
        const char* fn = UI_FN(ScrollView, method);                                  \
        UI_SELF(ScrollView, ui::ScrollView, kScrollView, method);                    \
        UI_COUNT("ccui.ScrollView", method, 3);                                      \
        self->method(bindings::checkFloat(L, 2, fn), bindings::checkFloat(L, 3, fn), \
                     bindings::checkBoolean(L, 4, fn));                              \
        return 0;                                                                    \
    }

// Each expansion defines a ScrollView_ function whose name matches an entry of
// kUiScrollViewMethods; the edge ones take two arguments and the percentage ones three.
SCROLL_TO_EDGE(scrollToTop)
SCROLL_TO_EDGE(scrollToBottom)
SCROLL_TO_EDGE(scrollToLeft)
SCROLL_TO_EDGE(scrollToRight)
SCROLL_TO_PERCENT(scrollToPercentVertical)
SCROLL_TO_PERCENT(scrollToPercentHorizontal)

// ---- ccui.ListView ----

int ListView_create(lua_State* L) {
    // Plain creation like ScrollView_create, pushed as ccui.ListView.
    return bindings::createObject<ui::ListView>(L, kListView, "ccui.ListView:create");
}

// The item setters take a ccui.Widget and refuse a null result through UI_SET_OBJECT's check.
// setGravity casts an integer to ListView::Gravity, and getCurSelectedIndex and getItemsMargin
// come back as Lua numbers.
UI_SET_OBJECT(ListView, ui::ListView, "ccui.ListView", pushBackCustomItem, ui::Widget, kWidget)
UI_SET_OBJECT(ListView, ui::ListView, "ccui.ListView", setItemModel, ui::Widget, kWidget)
UI_ACTION(ListView, ui::ListView, "ccui.ListView", pushBackDefaultItem)
UI_ACTION(ListView, ui::ListView, "ccui.ListView", removeLastItem)
UI_ACTION(ListView, ui::ListView, "ccui.ListView", removeAllItems)
UI_SET_NUMBER(ListView, ui::ListView, "ccui.ListView", setItemsMargin, float)
UI_GET_NUMBER(ListView, ui::ListView, "ccui.ListView", getItemsMargin)
UI_SET_ENUM(ListView, ui::ListView, "ccui.ListView", setGravity, ui::ListView::Gravity)
UI_GET_NUMBER(ListView, ui::ListView, "ccui.ListView", getCurSelectedIndex)
UI_ACTION(ListView, ui::ListView, "ccui.ListView", refreshView)

int ListView_insertCustomItem(lua_State* L) {
    // fn is computed once because both the item check and the index check report under it.
    const char* fn = UI_FN(ListView, insertCustomItem);
    UI_SELF(ListView, ui::ListView, kListView, insertCustomItem);
    UI_COUNT("ccui.ListView", insertCustomItem, 2);
    auto* item = bindings::checkObject<ui::Widget>(L, 2, kWidget, fn);
    // A null item from checkObject stops the call before the index at 3 is read and before the
    // list changes.
    if (!item) return bindings::invalidArguments(L, fn);
    self->insertCustomItem(item, bindings::checkInt(L, 3, fn));
    return 0;
}

int ListView_removeItem(lua_State* L) {
    UI_SELF(ListView, ui::ListView, kListView, removeItem);
    UI_COUNT("ccui.ListView", removeItem, 1);
    // The index is converted inside the call expression, after the count check has passed.
    self->removeItem(bindings::checkInt(L, 2, UI_FN(ListView, removeItem)));
    return 0;
}

int ListView_getItem(lua_State* L) {
    UI_SELF(ListView, ui::ListView, kListView, getItem);
    UI_COUNT("ccui.ListView", getItem, 1);
    // Looks the item up by the integer at index 2 and pushes it as ccui.Widget; one result is
    // returned.
    objectToLua(L, kWidget, self->getItem(bindings::checkInt(L, 2, UI_FN(ListView, getItem))));
    return 1;
}

int ListView_getItems(lua_State* L) {
    UI_SELF(ListView, ui::ListView, kListView, getItems);
    UI_COUNT("ccui.ListView", getItems, 0);
    // objectsToLua turns the whole item collection into the single Lua value this function
    // returns.
    bindings::objectsToLua(L, kWidget, self->getItems());
    return 1;
}

int ListView_getIndex(lua_State* L) {
    const char* fn = UI_FN(ListView, getIndex);
    UI_SELF(ListView, ui::ListView, kListView, getIndex);
    UI_COUNT("ccui.ListView", getIndex, 1);
    // The position returned by getIndex is cast to lua_Number, so scripts get a plain number, as
    // the UI_GET_NUMBER getters give.
    lua_pushnumber(
        L, static_cast<lua_Number>(self->getIndex(bindings::checkObject<ui::Widget>(L, 2, kWidget, fn))));
    return 1;
}

// ---- ccui.PageView ----

int PageView_create(lua_State* L) {
    // Plain creation, pushed as ccui.PageView.
    return bindings::createObject<ui::PageView>(L, kPageView, "ccui.PageView:create");
}

// addPage and removePage need a non-null ccui.Widget, while removePageAtIndex, scrollToPage and
// setCurrentPageIndex take one integer. getCurrentPageIndex and getCurPageIndex are bound
// separately, and both return a number.
UI_SET_OBJECT(PageView, ui::PageView, "ccui.PageView", addPage, ui::Widget, kWidget)
UI_SET_OBJECT(PageView, ui::PageView, "ccui.PageView", removePage, ui::Widget, kWidget)
UI_SET_INT(PageView, ui::PageView, "ccui.PageView", removePageAtIndex)
UI_ACTION(PageView, ui::PageView, "ccui.PageView", removeAllPages)
UI_SET_INT(PageView, ui::PageView, "ccui.PageView", scrollToPage)
UI_SET_INT(PageView, ui::PageView, "ccui.PageView", setCurrentPageIndex)
UI_GET_NUMBER(PageView, ui::PageView, "ccui.PageView", getCurrentPageIndex)
UI_GET_NUMBER(PageView, ui::PageView, "ccui.PageView", getCurPageIndex)
UI_SET_NUMBER(PageView, ui::PageView, "ccui.PageView", setCustomScrollThreshold, float)
UI_SET_BOOL(PageView, ui::PageView, "ccui.PageView", setUsingCustomScrollThreshold)

int PageView_insertPage(lua_State* L) {
    // Same order as ListView_insertCustomItem: the page at index 2 must convert to a non-null
    // widget before the integer at index 3 is read.
    const char* fn = UI_FN(PageView, insertPage);
    UI_SELF(PageView, ui::PageView, kPageView, insertPage);
    UI_COUNT("ccui.PageView", insertPage, 2);
    auto* page = bindings::checkObject<ui::Widget>(L, 2, kWidget, fn);
    if (!page) return bindings::invalidArguments(L, fn);
    self->insertPage(page, bindings::checkInt(L, 3, fn));
    return 0;
}

int PageView_getItem(lua_State* L) {
    UI_SELF(PageView, ui::PageView, kPageView, getItem);
    UI_COUNT("ccui.PageView", getItem, 1);
    // Same shape as ListView_getItem: one integer in, the page pushed as ccui.Widget.
    objectToLua(L, kWidget, self->getItem(bindings::checkInt(L, 2, UI_FN(PageView, getItem))));
    return 1;
}

int PageView_getPages(lua_State* L) {
    UI_SELF(PageView, ui::PageView, kPageView, getPages);
    UI_COUNT("ccui.PageView", getPages, 0);
    // All pages become one Lua value, the function's single result.
    bindings::objectsToLua(L, kWidget, self->getPages());
    return 1;
}

// ---- ccexp.WebView ----

int WebView_create(lua_State* L) {
    // Created and pushed under the ccexp.WebView name rather than a ccui one.
    return bindings::createObject<WebView>(L, kWebView, "ccexp.WebView:create");
}

// loadURL and loadFile take exactly one string; reload, stopLoading and isLoading take none, and
// setScalesPageToFit takes a boolean.
UI_SET_STRING(WebView, WebView, "ccexp.WebView", loadURL)
UI_SET_STRING(WebView, WebView, "ccexp.WebView", loadFile)
UI_ACTION(WebView, WebView, "ccexp.WebView", reload)
UI_ACTION(WebView, WebView, "ccexp.WebView", stopLoading)
UI_GET_BOOL(WebView, WebView, "ccexp.WebView", isLoading)
UI_SET_BOOL(WebView, WebView, "ccexp.WebView", setScalesPageToFit)

int WebView_loadHTMLString(lua_State* L) {
    const char* fn = UI_FN(WebView, loadHTMLString);
    UI_SELF(WebView, WebView, kWebView, loadHTMLString);
    // Takes one or two arguments, so the fixed-count UI_COUNT is not used; a bad count is reported
    // as if two were expected.
    const int n = argumentCount(L);
    if (n != 1 && n != 2) return wrongArgumentCount(L, "ccexp.WebView:loadHTMLString", n, 2);
    // The first string is read into a local before the optional second one is converted.
    const std::string text = bindings::checkString(L, 2, fn);
    // With one argument the second parameter is an empty std::string:
    // wv:loadHTMLString("<b>x</b>") passes the markup and an empty string.
    self->loadHTMLString(text, n == 2 ? bindings::checkString(L, 3, fn) : std::string());
    return 0;
}

}  // namespace

namespace bindings {

// Lua method names mapped to the functions above, closed by the {nullptr, nullptr} entry that ends
// a luaL_Reg array; UiClasses.cpp hands this table to the ccui.ScrollView row.
const luaL_Reg kUiScrollViewMethods[] = {
    {"create", ScrollView_create},
    {"setDirection", ScrollView_setDirection},
    {"getDirection", ScrollView_getDirection},
    {"setInnerContainerSize", ScrollView_setInnerContainerSize},
    {"getInnerContainerSize", ScrollView_getInnerContainerSize},
    {"setInnerContainerPosition", ScrollView_setInnerContainerPosition},
    {"getInnerContainerPosition", ScrollView_getInnerContainerPosition},
    {"getInnerContainer", ScrollView_getInnerContainer},
    {"jumpToTop", ScrollView_jumpToTop},
    {"jumpToBottom", ScrollView_jumpToBottom},
    {"jumpToLeft", ScrollView_jumpToLeft},
    {"jumpToRight", ScrollView_jumpToRight},
    {"jumpToPercentVertical", ScrollView_jumpToPercentVertical},
    {"jumpToPercentHorizontal", ScrollView_jumpToPercentHorizontal},
    {"scrollToTop", ScrollView_scrollToTop},
    {"scrollToBottom", ScrollView_scrollToBottom},
    {"scrollToLeft", ScrollView_scrollToLeft},
    {"scrollToRight", ScrollView_scrollToRight},
    {"scrollToPercentVertical", ScrollView_scrollToPercentVertical},
    {"scrollToPercentHorizontal", ScrollView_scrollToPercentHorizontal},
    {"setBounceEnabled", ScrollView_setBounceEnabled},
    {"isBounceEnabled", ScrollView_isBounceEnabled},
    {"setInertiaScrollEnabled", ScrollView_setInertiaScrollEnabled},
    {"setScrollBarEnabled", ScrollView_setScrollBarEnabled},
    {nullptr, nullptr},
};

// ListView's own entries; its row in UiClasses.cpp names ccui.ScrollView as its base.
const luaL_Reg kUiListViewMethods[] = {
    {"create", ListView_create},
    {"pushBackCustomItem", ListView_pushBackCustomItem},
    {"insertCustomItem", ListView_insertCustomItem},
    {"setItemModel", ListView_setItemModel},
    {"pushBackDefaultItem", ListView_pushBackDefaultItem},
    {"removeItem", ListView_removeItem},
    {"removeLastItem", ListView_removeLastItem},
    {"removeAllItems", ListView_removeAllItems},
    {"getItem", ListView_getItem},
    {"getItems", ListView_getItems},
    {"getIndex", ListView_getIndex},
    {"setItemsMargin", ListView_setItemsMargin},
    {"getItemsMargin", ListView_getItemsMargin},
    {"setGravity", ListView_setGravity},
    {"getCurSelectedIndex", ListView_getCurSelectedIndex},
    {"refreshView", ListView_refreshView},
    {nullptr, nullptr},
};

// PageView's own entries, used by the row whose base is ccui.Layout; getItem here is the page
// lookup by index.
const luaL_Reg kUiPageViewMethods[] = {
    {"create", PageView_create},
    {"addPage", PageView_addPage},
    {"insertPage", PageView_insertPage},
    {"removePage", PageView_removePage},
    {"removePageAtIndex", PageView_removePageAtIndex},
    {"removeAllPages", PageView_removeAllPages},
    {"scrollToPage", PageView_scrollToPage},
    {"setCurrentPageIndex", PageView_setCurrentPageIndex},
    {"getCurrentPageIndex", PageView_getCurrentPageIndex},
    {"getCurPageIndex", PageView_getCurPageIndex},
    {"getItem", PageView_getItem},
    {"getPages", PageView_getPages},
    {"setCustomScrollThreshold", PageView_setCustomScrollThreshold},
    {"setUsingCustomScrollThreshold", PageView_setUsingCustomScrollThreshold},
    {nullptr, nullptr},
};

// WebView's entries, used only by the separate kWebViewRows array.
const luaL_Reg kWebViewMethods[] = {
    {"create", WebView_create},
    {"loadURL", WebView_loadURL},
    {"loadFile", WebView_loadFile},
    {"loadHTMLString", WebView_loadHTMLString},
    {"reload", WebView_reload},
    {"stopLoading", WebView_stopLoading},
    {"isLoading", WebView_isLoading},
    {"setScalesPageToFit", WebView_setScalesPageToFit},
    {nullptr, nullptr},
};

}  // namespace bindings
