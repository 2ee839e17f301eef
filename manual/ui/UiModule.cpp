// The ui module entry: after the generated ccui classes, the widget methods, the web view's class and
// methods, and the focus listener's methods.
#include "UiManual.h"

#include "UiClasses.h"

#include "ui/UILayoutClasses.h"

namespace manual {

int registerUiModule(lua_State* L) {
    if (!L) return 1;
    // Layouts the scripts load name the widget classes.
    cocos2d::ui::registerWidgetLayoutClasses();
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1)) {
        installWidgetManualMethods(L);
        registerWebViewGeneratedClass(L);
        installWebViewManualMethods(L);
        installFocusListenerManualMethods(L);
    }
    lua_pop(L, 1);
    return 1;
}

}  // namespace manual
