// The shell's events as the scripts hear them: files dropped on the window reach a Lua custom listener as one
// "APP.EVENT.DROP" (while the shell's own listener opens a dropped project folder), and a menu item's
// shortcut pressed in the window reaches one as its "APP.EVENT".
#include "CoreBindFixture.h"
#include "ScratchFolder.h"

#include "PlayerWin.h"
#include "SimulatorWin.h"

#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"

#include <GLFW/glfw3.h>

#include <fstream>

namespace {

class AppEventsLuaTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        savedSearchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        player = player::PlayerWin::createForWindow(0);
        // What a script hears: the event's class and name, one line per event.
        run(R"(
            heard = {}
            listeners = {}
            for _, name in ipairs({'APP.EVENT', 'APP.EVENT.DROP'}) do
                local listener = cc.EventListenerCustom:create(name, function(event)
                    heard[#heard + 1] = tolua.type(event) .. ' ' .. event:getEventName()
                end)
                cc.Director:getInstance():getEventDispatcher():addEventListenerWithFixedPriority(listener, 1)
                listeners[#listeners + 1] = listener
            end
        )");
    }
    void TearDown() override {
        run(R"(
            for _, listener in ipairs(listeners) do
                cc.Director:getInstance():getEventDispatcher():removeEventListener(listener)
            end
            heard, listeners = nil
        )");
        player::PlayerProtocol::purgeInstance();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        CoreBindTest::TearDown();
    }

    // The lines heard since the last call.
    std::string takeHeard() {
        const std::string text = eval("table.concat(heard, ',')");
        run("heard = {}");
        return text;
    }

    bool deliver(cocos2d::NativeEvent event) {
        return SimulatorWin::getInstance()->handleWindowMessage(event);
    }

    bool drop(const std::vector<std::string>& paths) {
        cocos2d::NativeEvent event;
        event.kind = cocos2d::NativeEvent::Kind::Drop;
        event.paths = paths;
        return deliver(event);
    }

    bool press(int key, int mods) {
        cocos2d::NativeEvent event;
        event.kind = cocos2d::NativeEvent::Kind::KeyDown;
        event.nativeKey = key;
        event.mods = mods;
        return deliver(event);
    }

    player::PlayerWin* player = nullptr;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(AppEventsLuaTest, DroppedFilesReachTheScriptsOnceAndADroppedProjectIsOpened) {
    SimulatorWin* shell = SimulatorWin::getInstance();
    shell->buildMenus();  // the shell's own listeners, beside the script's
    ScratchFolder folder;
    const std::string project = folder.path() + "lobby";
    std::filesystem::create_directories(project);
    std::ofstream(project + "/config.json") << R"({"init_cfg": {"entry": "src/start.lua"}})";
    const std::string file = folder.path() + "notes.txt";
    std::ofstream(file) << "not a project";

    // The first path counts: a plain file is heard and opens nothing.
    const std::string projectBefore = shell->settings().projectFolder();
    drop({file, project});
    EXPECT_EQ(takeHeard(), "cc.EventCustom APP.EVENT.DROP");
    EXPECT_EQ(shell->settings().projectFolder(), projectBefore);

    drop({project, file, folder.path()});
    EXPECT_EQ(takeHeard(), "cc.EventCustom APP.EVENT.DROP");
    EXPECT_EQ(shell->settings().projectFolder(), project + "/");
    EXPECT_EQ(shell->settings().scriptFilePath(), project + "/src/start.lua");
    EXPECT_EQ(shell->settings().writablePath(), project + "/");

    drop({});
    EXPECT_EQ(takeHeard(), "") << "a drop without paths is no event";
}

TEST_F(AppEventsLuaTest, AMenuShortcutPressedInTheWindowReachesTheScriptsAsItsCommand) {
    player::PlayerMenuServiceWin* menu = player::currentMenuService();
    ASSERT_NE(menu, nullptr);
    menu->addItem("TOOLS_MENU", "Tools");
    menu->addItemAt("RELOAD_PROBE", "Reload", "TOOLS_MENU", 0)->setShortcut("Ctrl+R");

    EXPECT_TRUE(press(GLFW_KEY_R, GLFW_MOD_CONTROL));
    EXPECT_EQ(takeHeard(), "cc.EventCustom APP.EVENT");
    // Without its modifier the key is no command, and a disabled item gives none.
    EXPECT_FALSE(press(GLFW_KEY_R, 0));
    menu->getItem("RELOAD_PROBE")->setEnabled(false);
    EXPECT_FALSE(press(GLFW_KEY_R, GLFW_MOD_CONTROL));
    EXPECT_EQ(takeHeard(), "");
}

}  // namespace
