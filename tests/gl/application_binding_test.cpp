// cc.Application from scripts: the desktop application the program makes, and none in a headless host.
#include "CoreBindFixture.h"

#include "platform/Application.h"

namespace {

class LobbyApplication : public cocos2d::Application {
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST_F(CoreBindTest, TheDesktopApplicationAnswersScriptsWhileItLives) {
    EXPECT_EQ(eval("cc.Application:getInstance()"), "nil");
    {
        LobbyApplication application;
        run("app = cc.Application:getInstance()");
        EXPECT_EQ(eval("tolua.type(app)"), "cc.Application");
        EXPECT_EQ(eval("app:getTargetPlatform()"),
                  "0");  // the Windows value, which the scripts take for the desktop
        EXPECT_EQ(eval("app:getCurrentLanguage()"), std::to_string(int(application.getCurrentLanguage())));
        EXPECT_EQ(eval("app:isIOS64bit()"), "false");
        EXPECT_EQ(errorOf("app:openURL()"),
                  "cc.Application:openURL has wrong number of arguments: 0, was expecting 1\n");
        EXPECT_EQ(errorOf("app:openURL({})"),
                  "invalid arguments in function 'lua_cocos2dx_Application_openURL'");
        run("app = nil");
    }
    EXPECT_EQ(eval("cc.Application:getInstance()"), "nil");
}
