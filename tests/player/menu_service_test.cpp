// The window menu model: where items go, what removing takes with it, command ids, shortcuts through the
// window's keys, and the shell's menus and their commands.
#include "PlayerTestSupport.h"
#include "PlayerWin.h"
#include "SimulatorWin.h"
#include "WindowMessages.h"

#include "base/AutoreleasePool.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>

using player::PlayerMenuItem;
using player::PlayerMenuItemWin;
using player::PlayerMenuServiceWin;

namespace {

// Each child becomes "id@order", so one comparison checks both where it sits and the order it
// stores.
std::vector<std::string> childIds(PlayerMenuItem* item) {
    std::vector<std::string> ids;
    for (PlayerMenuItemWin* child : static_cast<PlayerMenuItemWin*>(item)->getChildren())
        ids.push_back(child->getMenuId() + "@" + std::to_string(child->getOrder()));
    return ids;
}

// Each test builds its menu service anew; TearDown drains the autorelease pool so objects released
// during a test are freed before the next one.
class MenuServiceTest : public ::testing::Test {
protected:
    void TearDown() override { cocos2d::PoolManager::getInstance()->drain(); }
    PlayerMenuServiceWin menu{0};
};

TEST_F(MenuServiceTest, ItemsGoWhereTheirOrderSaysAndSiblingsAreRenumbered) {
    ASSERT_NE(menu.addItem("FILE", "File"), nullptr);
    // Order past the end appends, a negative order inserts first, others insert at their place.
    const struct {
        const char* id;
        int order;
    } additions[] = {{"A", 9999}, {"B", 9999}, {"C", -3}, {"D", 1}, {"E", 4}};
    for (const auto& addition : additions)
        ASSERT_NE(menu.addItemAt(addition.id, addition.id, "FILE", addition.order), nullptr) << addition.id;
    // Traced: A gives [A]; B [A,B]; C at -3 [C,A,B]; D at 1 [C,D,A,B]; E at 4 [C,D,A,B,E]; every
    // order is then renumbered 0 to 4.
    EXPECT_EQ(childIds(menu.getItem("FILE")), (std::vector<std::string>{"C@0", "D@1", "A@2", "B@3", "E@4"}));
    EXPECT_TRUE(menu.getItem("FILE")->hasChildren());

    // An unknown parent means the top level.
    PlayerMenuItem* loose = menu.addItemAt("LOOSE", "Loose", "NO_SUCH_MENU", 0);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(static_cast<PlayerMenuItemWin*>(loose)->getParent()->getMenuId(),
              PlayerMenuServiceWin::kRootMenuId);
    EXPECT_EQ(loose->getOrder(), 0);
    EXPECT_EQ(menu.getItem("FILE")->getOrder(), 1);
}

TEST_F(MenuServiceTest, RefusedItemsChangeNothing) {
    PlayerMenuItem* first = menu.addItem("FILE", "File");
    ASSERT_NE(first, nullptr);
    // Refused: an id already in use, through either call; an empty id; an empty title; none alters
    // the first FILE.
    EXPECT_EQ(menu.addItem("FILE", "Another"), nullptr);
    EXPECT_EQ(menu.addItemAt("FILE", "Another", "", 0), nullptr);
    EXPECT_EQ(menu.addItem("", "Title"), nullptr);
    EXPECT_EQ(menu.addItem("NO_TITLE", ""), nullptr);
    EXPECT_EQ(menu.getItem("NO_TITLE"), nullptr);
    EXPECT_EQ(menu.getItem("FILE"), first);
    EXPECT_EQ(first->getTitle(), "File");
    EXPECT_EQ(first->getOrder(), 0);
}

TEST_F(MenuServiceTest, RemovingAnItemTakesItsWholeSubtreeAndRenumbersOnlyItsSiblings) {
    menu.addItem("VIEW", "View");
    for (const char* id : {"V0", "V1", "V2"})
        menu.addItemAt(id, id, "VIEW", 9999);
    // Several children, one with children of its own: each removal changes the list being emptied.
    for (const char* id : {"V1a", "V1b", "V1c"})
        menu.addItemAt(id, id, "V1", 9999);
    menu.addItemAt("V1b1", "V1b1", "V1b", 9999);
    // The command ids are read before removal, since the items cannot be looked up afterwards.
    std::vector<int> commands;
    for (const char* id : {"V1", "V1a", "V1b", "V1c", "V1b1"})
        commands.push_back(static_cast<PlayerMenuItemWin*>(menu.getItem(id))->getCommandId());

    EXPECT_TRUE(menu.removeItem("V1"));
    for (const char* id : {"V1", "V1a", "V1b", "V1c", "V1b1"})
        EXPECT_EQ(menu.getItem(id), nullptr) << id;
    // A removed item's command id finds nothing, so a later key or click on it cannot reach a
    // freed item.
    for (int command : commands)
        EXPECT_EQ(menu.getItemByCommandId(command), nullptr) << command;
    // Only the siblings are renumbered: V2 goes from 2 to 1, and V0 keeps 0.
    EXPECT_EQ(childIds(menu.getItem("VIEW")), (std::vector<std::string>{"V0@0", "V2@1"}));
    // A second removal of the same id fails, as does removing the root.
    EXPECT_FALSE(menu.removeItem("V1"));
    EXPECT_FALSE(menu.removeItem(PlayerMenuServiceWin::kRootMenuId));
}

TEST_F(MenuServiceTest, CommandIdsAreDistinctAndLeadBackToTheirItems) {
    // Without items (as in the program) no command finds one.
    for (int command : {0, 1, 2, 65535})
        EXPECT_EQ(menu.getItemByCommandId(command), nullptr);
    // The set shows that no two of the 20 ids are equal; 0 is never used, since commandForKey
    // returns 0 for no command.
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) {
        auto* item = static_cast<PlayerMenuItemWin*>(menu.addItem("ITEM" + std::to_string(i), "Item"));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->getCommandId(), 0);
        EXPECT_TRUE(seen.insert(item->getCommandId()).second);
        EXPECT_EQ(menu.getItemByCommandId(item->getCommandId()), item);
    }
}

TEST(MenuShortcutTest, TextsParseToKeysAndModifiers) {
    const struct {
        const char* text;
        int key;
        int mods;
    } cases[] = {
        {"Ctrl+R", GLFW_KEY_R, GLFW_MOD_CONTROL},
        {"ctrl+shift+f5", GLFW_KEY_F5, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT},
        {"Alt+Left", GLFW_KEY_LEFT, GLFW_MOD_ALT},
        {"Super+0", GLFW_KEY_0, GLFW_MOD_SUPER},
        {"F25", GLFW_KEY_F25, 0},
        {"Control+=", GLFW_KEY_EQUAL, GLFW_MOD_CONTROL},
        {"Esc", GLFW_KEY_ESCAPE, 0},
        // Not shortcuts.
        {"", -1, 0},
        {"Ctrl+", -1, 0},
        {"Ctrl+Ctrl+R", -1, 0},
        {"Hyper+R", -1, 0},
        {"F26", -1, 0},
        {"RR", -1, 0},
        {"Ctrl R", -1, 0},
    };
    for (const auto& c : cases) {
        // Names are read without regard to case, "Control" is taken like "Ctrl", F keys stop at
        // F25, and a repeated modifier, an unknown one, a missing key or a blank instead of "+" is
        // refused with key -1.
        const MenuShortcut shortcut = parseMenuShortcut(c.text);
        EXPECT_EQ(shortcut.key, c.key) << c.text;
        // mods are checked only when a key was parsed.
        if (c.key >= 0) {
            EXPECT_EQ(shortcut.mods, c.mods) << c.text;
        }
    }
    // Lock keys do not change what was pressed; other modifiers do.
    const MenuShortcut ctrlR = parseMenuShortcut("Ctrl+R");
    // Caps Lock and Num Lock are ignored, but an extra Shift or a missing Ctrl makes it a
    // different key.
    EXPECT_TRUE(ctrlR.matches(GLFW_KEY_R, GLFW_MOD_CONTROL | GLFW_MOD_CAPS_LOCK | GLFW_MOD_NUM_LOCK));
    EXPECT_FALSE(ctrlR.matches(GLFW_KEY_R, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT));
    EXPECT_FALSE(ctrlR.matches(GLFW_KEY_R, 0));
}

TEST_F(MenuServiceTest, OnlyAShortcutTheUserCouldChooseGivesItsCommand) {
    menu.addItem("EDIT", "Edit");
    PlayerMenuItem* item = menu.addItemAt("UNDO", "Undo", "EDIT", 9999);
    item->setShortcut("Ctrl+Z");
    const int command = static_cast<PlayerMenuItemWin*>(item)->getCommandId();
    EXPECT_EQ(menu.commandForKey(GLFW_KEY_Z, GLFW_MOD_CONTROL), command);

    const struct {
        const char* state;
        // Each blocker is a switch: true turns the item, its parent or the menu bar off, false
        // turns it back on.
        std::function<void(bool)> set;
    } blockers[] = {
        {"item disabled", [item](bool off) { item->setEnabled(!off); }},
        {"parent disabled", [this](bool off) { menu.getItem("EDIT")->setEnabled(!off); }},
        {"menu bar disabled", [this](bool off) { menu.setMenuBarEnabled(!off); }},
    };
    for (const auto& blocker : blockers) {
        // Every blocker is undone before the next one, so each row tests one blocker alone and
        // also shows that re-enabling brings the command back.
        blocker.set(true);
        EXPECT_EQ(menu.commandForKey(GLFW_KEY_Z, GLFW_MOD_CONTROL), 0) << blocker.state;
        blocker.set(false);
        EXPECT_EQ(menu.commandForKey(GLFW_KEY_Z, GLFW_MOD_CONTROL), command) << blocker.state;
    }

    // A shortcut that does not parse is refused and the one before stays.
    LogCapture log;
    // The refused text is logged once, with the text quoted, and the Ctrl+Z shortcut stays in
    // place.
    item->setShortcut("Ctrl+Nothing");
    EXPECT_EQ(item->getShortcut(), "Ctrl+Z");
    EXPECT_EQ(log.containing("Ctrl+Nothing").size(), 1u);
    // An empty shortcut clears it, so the key gives no command any more.
    item->setShortcut("");
    EXPECT_EQ(menu.commandForKey(GLFW_KEY_Z, GLFW_MOD_CONTROL), 0);
}

// The shell with a player, as the start-up leaves them, and a recorder of menu command events.
class ShellMenuTest : public ::testing::Test {
protected:
    // createForWindow makes this player the current one, and its menu service is what
    // currentMenuService returns.
    void SetUp() override {
        player = player::PlayerWin::createForWindow(0);
        menu = player::currentMenuService();
        ASSERT_NE(menu, nullptr);
        recorder = cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kAppEventName, [this](cocos2d::EventCustom* event) {
                auto* appEvent = dynamic_cast<AppEvent*>(event);
                // Events not of the AppEvent type are still recorded, with a marker text, so a
                // wrong type shows in the comparison instead of a crash.
                events.push_back(appEvent ? appEvent->data() : std::string("not an AppEvent"));
                // The user data is kept to check which item sent the command.
                items.push_back(event->getUserData());
            });
    }
    // The listener is removed first, then the player purged, then the pool drained.
    void TearDown() override {
        cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(recorder);
        player::PlayerProtocol::purgeInstance();
        cocos2d::PoolManager::getInstance()->drain();
    }

    // The key goes through the shell's window message handler; true means that handler consumed
    // it.
    bool pressKey(int key, int mods, bool repeat = false) {
        cocos2d::NativeEvent event;
        event.kind = cocos2d::NativeEvent::Kind::KeyDown;
        event.nativeKey = key;
        event.mods = mods;
        event.repeat = repeat;
        return SimulatorWin::getInstance()->handleWindowMessage(event);
    }

    player::PlayerWin* player = nullptr;
    PlayerMenuServiceWin* menu = nullptr;
    cocos2d::EventListenerCustom* recorder = nullptr;
    std::vector<std::string> events;
    std::vector<void*> items;
};

TEST_F(ShellMenuTest, TheStartUpsPlayerIsTheCurrentOneUntilPurged) {
    EXPECT_EQ(player::PlayerProtocol::getInstance(), player);
    EXPECT_EQ(player->menuService(), player::currentMenuService());
    EXPECT_NE(player->messageBoxService(), nullptr);
    EXPECT_NE(player->fileDialogService(), nullptr);
    EXPECT_NE(player->editBoxService(), nullptr);
    EXPECT_NE(player->taskService(), nullptr);
    player::PlayerProtocol::purgeInstance();
    EXPECT_EQ(player::PlayerProtocol::getInstance(), nullptr);
    EXPECT_EQ(player::currentMenuService(), nullptr);
    player = player::PlayerWin::createForWindow(0);  // for TearDown
}

TEST_F(ShellMenuTest, AShortcutPressedInTheWindowSendsItsMenuCommandOnce) {
    PlayerMenuItem* item = menu->addItem("RELOAD_MENU", "Reload");
    item->setShortcut("Ctrl+R");

    EXPECT_TRUE(pressKey(GLFW_KEY_R, GLFW_MOD_CONTROL)) << "the shortcut's key goes no further";
    ASSERT_EQ(events.size(), 1u);
    // The event's data is a JSON text naming the menu id and "menuClicked".
    EXPECT_EQ(events[0], "{\"data\":\"RELOAD_MENU\",\"name\":\"menuClicked\"}");
    EXPECT_EQ(items[0], item);

    // A held key repeats, another key or modifier is not the shortcut: none sends the command again.
    EXPECT_FALSE(pressKey(GLFW_KEY_R, GLFW_MOD_CONTROL, true));
    EXPECT_FALSE(pressKey(GLFW_KEY_R, 0));
    EXPECT_FALSE(pressKey(GLFW_KEY_T, GLFW_MOD_CONTROL));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ShellMenuTest, TheShellsMenusAndTheirCommands) {
    SimulatorWin* shell = SimulatorWin::getInstance();
    shell->buildMenus();
    // Without a language file the titles are the keys.
    const struct {
        const char* id;
        const char* title;
        const char* parent;
    } expected[] = {
        {"FILE_MENU", "File", PlayerMenuServiceWin::kRootMenuId},
        {"EXIT_MENU", "Exit", "FILE_MENU"},
        {"VIEWSIZE_ITEM_MENU_0", "iPhone 3Gs (320x480)", "VIEW_MENU"},
        {"DIRECTION_MENU_SEP", "-", "VIEW_MENU"},
        {"VIEW_SCALE_MENU_50", "Zoom Out (50%)", "VIEW_MENU"},
        {"REFRESH_MENU", "Refresh", "VIEW_MENU"},
        {"ABOUT_MENUITEM", "About", "HELP_MENU"},
    };
    for (const auto& entry : expected) {
        auto* item = static_cast<PlayerMenuItemWin*>(menu->getItem(entry.id));
        ASSERT_NE(item, nullptr) << entry.id;
        EXPECT_EQ(item->getTitle(), entry.title);
        EXPECT_EQ(item->getParent()->getMenuId(), entry.parent);
    }
    // The preset of the frame size (960 x 640 by default) is checked, the others not.
    EXPECT_TRUE(menu->getItem("VIEWSIZE_ITEM_MENU_1")->isChecked());
    EXPECT_FALSE(menu->getItem("VIEWSIZE_ITEM_MENU_0")->isChecked());

    // A zoom entry sets the frame scale and becomes the one checked.
    menu->getItem("VIEW_SCALE_MENU_100")->setChecked(true);
    PlayerMenuItem* half = menu->getItem("VIEW_SCALE_MENU_50");
    dispatchMenuCommand(half->getMenuId(), half);
    // The 50 entry gives a scale of 0.5.
    EXPECT_FLOAT_EQ(shell->settings().frameScale(), 0.5f);
    EXPECT_TRUE(half->isChecked());
    EXPECT_FALSE(menu->getItem("VIEW_SCALE_MENU_100")->isChecked());

    // A checked entry does nothing; a screen size past the list is ignored, not read.
    PlayerMenuItem* full = menu->getItem("VIEW_SCALE_MENU_100");
    // The entry is already checked, so its command leaves the scale at 0.5.
    full->setChecked(true);
    dispatchMenuCommand(full->getMenuId(), full);
    EXPECT_FLOAT_EQ(shell->settings().frameScale(), 0.5f);
    const cocos2d::Size frame = shell->settings().frameSize();
    // VIEWSIZE_ITEM_MENU_14 is past the list of presets; its command must leave the frame size as
    // it was.
    PlayerMenuItem* beyond = menu->addItemAt("VIEWSIZE_ITEM_MENU_14", "Beyond", "VIEW_MENU", 9999);
    dispatchMenuCommand(beyond->getMenuId(), beyond);
    EXPECT_EQ(shell->settings().frameSize().width, frame.width);
    EXPECT_EQ(shell->settings().frameSize().height, frame.height);
    // Three dispatches give three recorded events, including the two that changed nothing.
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
