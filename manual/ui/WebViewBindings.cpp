// ccexp.WebView's loading callbacks as Lua handlers: should-start answers with the handler's result, finish
// and fail only tell.
#include "UiCallbacks.h"
#include "UiManual.h"

#include "LuaScriptHandlerMgr.h"
#include "cocos2d/ManualSupport.h"

#include "ui/UIWebView.h"

using namespace cocos2d;
using WebView = cocos2d::experimental::ui::WebView;

namespace manual {

namespace {

// The receiver's class, and also the class the view is pushed under as the callbacks' first
// argument.
const char* const kWebView = "ccexp.WebView";

// (view, url), the view under its own class.
int pushViewAndUrl(LuaStack* stack, WebView* view, const std::string& url) {
    // The count returned here is the argument count that callHandler hands to the call.
    stack->pushObject(view, kWebView);
    // The URL goes in with its length, so the whole string reaches Lua even with a zero byte
    // inside.
    stack->pushString(url.c_str(), static_cast<int>(url.size()));
    return 2;
}

void installShouldStart(WebView* view, int handler) {
    // The lambda keeps only the integer id; the Lua stack is looked up on each call.
    view->setOnShouldStartLoading([handler](WebView* sender, const std::string& url) {
        // Nothing, nil, false, 0, an error or a missing engine: the page does not load.
        return callHandler(handler, [&](LuaStack* stack) { return pushViewAndUrl(stack, sender, url); }) != 0;
    });
}

// The handler's result is dropped, so it cannot change anything about the finished load.
void installDidFinish(WebView* view, int handler) {
    view->setOnDidFinishLoading([handler](WebView* sender, const std::string& url) {
        callHandler(handler, [&](LuaStack* stack) { return pushViewAndUrl(stack, sender, url); });
    });
}

// As with finish, the handler only hears of the failure; its result is dropped.
void installDidFail(WebView* view, int handler) {
    view->setOnDidFailLoading([handler](WebView* sender, const std::string& url) {
        callHandler(handler, [&](LuaStack* stack) { return pushViewAndUrl(stack, sender, url); });
    });
}

// Shared body of the three setters; the installer is a template argument, so each setter is a
// plain function that a luaL_Reg entry can hold.
template <void (*Install)(WebView*, int)>
int setCallback(lua_State* L, const char* name) {
    WebView* self = checkSelf<WebView>(L, kWebView, name);
    // One argument after the view: the handler function at stack slot 2.
    expectCount(L, CountMessage::SpaceAfterNewline, name, 1);
    const int handler = refHandler(L, 2);
    // The id is registered as a custom handler of the view before the callback that uses it is
    // installed.
    ScriptHandlerMgr::getInstance()->addCustomHandler(self, handler);
    Install(self, handler);
    return 0;
}

int WebView_setOnShouldStartLoading(lua_State* L) {
    return setCallback<installShouldStart>(L, "ccexp.WebView:setOnShouldStartLoading");
}

int WebView_setOnDidFinishLoading(lua_State* L) {
    return setCallback<installDidFinish>(L, "ccexp.WebView:setOnDidFinishLoading");
}

int WebView_setOnDidFailLoading(lua_State* L) {
    return setCallback<installDidFail>(L, "ccexp.WebView:setOnDidFailLoading");
}

// Null-terminated, as addMethods takes luaL_Reg lists.
const luaL_Reg kWebViewMethods[] = {
    {"setOnShouldStartLoading", WebView_setOnShouldStartLoading},
    {"setOnDidFinishLoading", WebView_setOnDidFinishLoading},
    {"setOnDidFailLoading", WebView_setOnDidFailLoading},
    {nullptr, nullptr},
};

}  // namespace

// registerUiModule creates the "ccexp.WebView" class just before it calls this, so the class table
// exists by then.
void installWebViewManualMethods(lua_State* L) {
    addMethods(L, kWebView, kWebViewMethods);
}

}  // namespace manual
