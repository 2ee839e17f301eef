// The ui module entry: after the generated ccui classes, the widget methods, the web view's class and
// methods, and the focus listener's methods.
#include "UiManual.h"

#include "cocos2d/ManualSupport.h"
#include "UiClasses.h"

#include "ui/UILayoutClasses.h"

namespace manual {

int registerUiModule(lua_State* L) {
    if (!L) return 1;
    // Layouts the scripts load name the widget classes.
    cocos2d::ui::registerWidgetLayoutClasses();
    if (globalsAreTable(L)) {
        installWidgetManualMethods(L);
        registerWebViewGeneratedClass(L);
        installWebViewManualMethods(L);
        installFocusListenerManualMethods(L);
    }
    return 1;
}

}  // namespace manual
