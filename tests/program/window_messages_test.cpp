// The pieces of the window messages that need no window: zoom steps, the rotated mouse, the title, the
// application events and the scripts' close check.
#include "WindowMessages.h"

#include "DpiScale.h"
#include "LuaEngine.h"
#include "LuaSnippets.h"
#include "TestHooks.h"

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"

#include <gtest/gtest.h>

#include <cmath>

// Each row gives a scale and the step expected on either side; a scale that is not itself a step,
// such as 1.25, still gets the nearest steps around it (1.0 and 1.5).
TEST(ZoomSteps, F11TakesTheLargestStepBelowAndF12TheSmallestAbove) {
    struct Row {
        float scale;
        bool hasBelow;
        float below;
        bool hasAbove;
        float above;
    };
    // From the rows, 0.25 is the lowest step and 2.0 the highest. Scales outside that range, such
    // as 0.1 and 3.0, are pulled back to the nearest end.
    const Row rows[] = {
        {1.0f, true, 0.75f, true, 1.5f},  {1.5f, true, 1.0f, true, 1.75f},  {1.25f, true, 1.0f, true, 1.5f},
        {0.25f, false, 0.0f, true, 0.5f}, {2.0f, true, 1.75f, false, 0.0f}, {0.1f, false, 0.0f, true, 0.25f},
        {3.0f, true, 2.0f, false, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        // Resetting to -1 before each call keeps the value written by the earlier call from
        // passing this check.
        float step = -1.0f;
        EXPECT_EQ(zoomStepBelow(row.scale, step), row.hasBelow);
        if (row.hasBelow) {
            EXPECT_FLOAT_EQ(step, row.below);
        }
        step = -1.0f;
        EXPECT_EQ(zoomStepAbove(row.scale, step), row.hasAbove);
        if (row.hasAbove) {
            EXPECT_FLOAT_EQ(step, row.above);
        }
    }
}

TEST(RotatedMouse, PositionsAreRemappedWithTheFactorAndCutToSixteenBits) {
    struct Row {
        float x, y;
        int right;
        float mappedX, mappedY;
    };
    // In these rows the mapped y falls to 0 as x reaches the right edge, and the mapped x grows
    // with y. So the origin (0,0) maps to (0, 2370), and the far corner (1280,720) maps to (388,
    // 0).
    const Row rows[] = {
        {100, 200, 1280, 108, 2185},
        {0, 0, 1280, 0, 2370},
        {1280, 720, 1280, 388, 0},
        // Beyond the right edge the result is negative; past 16 bits it wraps as a signed word.
        {1300, 10, 1280, 5, -37},
        {0, 0, 20000, 0, -28499},
    };
    for (const Row& row : rows) {
        float x = row.x, y = row.y;
        mapMouseForRotation(x, y, row.right);
        // Exact float equality works here because the mapped values are cut to whole 16-bit
        // numbers.
        EXPECT_EQ(x, row.mappedX) << row.x << "," << row.y;
        EXPECT_EQ(y, row.mappedY) << row.x << "," << row.y;
    }
}

TEST(WindowTitle, IsTheAbbreviationWithTheKeyHelp) {
    EXPECT_EQ(mainWindowTitle(), "Zev    F8:旋转90度  F11:缩小窗口   F12:放大窗口");
}

TEST(MenuCommand, EventDataIsCompactJsonWithDataThenName) {
    EXPECT_EQ(menuClickedEventData("FILE_OPEN"), R"({"data":"FILE_OPEN","name":"menuClicked"})");
    // A quote inside the command is escaped, so the data stays one JSON string.
    EXPECT_EQ(menuClickedEventData("a\"b"), R"({"data":"a\"b","name":"menuClicked"})");
}

// The steps change at 120, 144 and 192 DPI. Anything below 120, down to 72, stays at 1.0, and
// anything from 192 upward, up to 288, stays at 2.0.
TEST(DisplayScale, DpiStepsGiveTheScaleTable) {
    const struct {
        int dpi;
        float scale;
    } rows[] = {{72, 1.0f},  {96, 1.0f},  {119, 1.0f}, {120, 1.25f}, {143, 1.25f},
                {144, 1.5f}, {191, 1.5f}, {192, 2.0f}, {288, 2.0f}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(displayScaleForDpi(row.dpi), row.scale) << row.dpi;
    // The monitor's content scale stands for 96 DPI times the scale.
    EXPECT_EQ(dpiFromContentScale(1.0f), 96);
    EXPECT_EQ(dpiFromContentScale(1.5f), 144);
    EXPECT_FLOAT_EQ(displayScaleForDpi(dpiFromContentScale(1.5f)), 1.5f);
    // A zero or NaN content scale falls back to 96 DPI, that is, scale 1.0.
    EXPECT_EQ(dpiFromContentScale(0.0f), 96);
    EXPECT_EQ(dpiFromContentScale(NAN), 96);
}

namespace {

// The count goes up on every delivery, while the other fields keep only the last event's values.
// The data and kind fields are filled only when the event is an AppEvent; otherwise they stay
// empty and 0.
struct CapturedAppEvent {
    int count = 0;
    std::string name;
    std::string data;
    int kind = 0;
    void* userData = nullptr;
};

// Listens for one event name on the Director's dispatcher for the life of the object.
class AppEventProbe {
public:
    explicit AppEventProbe(const std::string& name) {
        _listener = cocos2d::EventListenerCustom::create(name, [this](cocos2d::EventCustom* event) {
            ++captured.count;
            captured.name = event->getEventName();
            captured.userData = event->getUserData();
            if (auto* app = dynamic_cast<AppEvent*>(event)) {
                captured.data = app->data();
                captured.kind = app->kind();
            }
        });
        dispatcher()->addEventListenerWithFixedPriority(_listener, 1);
    }
    // The listener's callback captures this, so it must be removed before the probe goes away.
    ~AppEventProbe() {
        dispatcher()->removeEventListener(_listener);
        cocos2d::testhooks::drainPool();
    }

    CapturedAppEvent captured;

private:
    static cocos2d::EventDispatcher* dispatcher() {
        return cocos2d::Director::getInstance()->getEventDispatcher();
    }
    cocos2d::EventListenerCustom* _listener = nullptr;
};

}  // namespace

TEST(AppEvents, ADropOfSeveralFilesDispatchesOneEventWithTheFirstPath) {
    AppEventProbe probe(kAppEventDropName);
    dispatchDroppedFiles({"/tmp/first file.txt", "/tmp/second.txt", "/tmp/third.txt"});
    EXPECT_EQ(probe.captured.count, 1);
    EXPECT_EQ(probe.captured.name, "APP.EVENT.DROP");
    EXPECT_EQ(probe.captured.kind, 2);
    EXPECT_EQ(probe.captured.data, "/tmp/first file.txt");

    // An empty drop dispatches nothing, so the count stays at 1.
    dispatchDroppedFiles({});
    EXPECT_EQ(probe.captured.count, 1);
}

TEST(AppEvents, AMenuCommandCarriesItsJsonAndTheItem) {
    AppEventProbe probe(kAppEventName);
    int item = 0;
    dispatchMenuCommand("VIEW_ZOOM", &item);
    EXPECT_EQ(probe.captured.count, 1);
    EXPECT_EQ(probe.captured.kind, 1);
    EXPECT_EQ(probe.captured.data, R"({"data":"VIEW_ZOOM","name":"menuClicked"})");
    // The item is passed through by address, not copied.
    EXPECT_EQ(probe.captured.userData, &item);
}

// This check must come before getInstance below. With no engine, the close check returns false and
// does not create one.
TEST(CloseCheck, OnlyAnOnCloseWin32ThatRunsWithoutErrorKeepsTheWindow) {
    EXPECT_FALSE(scriptsHandleClose()) << "no Lua state: the window closes, and none is started";
    EXPECT_EQ(cocos2d::LuaEngine::getInstanceIfExists(), nullptr);

    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstance();
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();

    const struct {
        const char* script;
        bool handled;
    } rows[] = {
        {"OnCloseWin32 = function() closeCalls = (closeCalls or 0) + 1 end", true},
        {"OnCloseWin32 = function() error('may close') end", false},
        {"OnCloseWin32 = 'not a function'", false},
        {"OnCloseWin32 = nil", false},
    };
    // The stack depth is checked after every row, including the error and non-function rows, to
    // prove the close check pops all it pushed.
    lua_pushinteger(L, 77);  // something of the caller's on the stack stays put
    for (const auto& row : rows) {
        luaRun(L, row.script);
        EXPECT_EQ(scriptsHandleClose(), row.handled) << row.script;
        EXPECT_EQ(lua_gettop(L), 1) << row.script;
    }
    // One call means the handler from the first row ran exactly once. The later rows replace
    // OnCloseWin32 before their own close checks.
    lua_getglobal(L, "closeCalls");
    EXPECT_EQ(lua_tointeger(L, -1), 1);
    // Clearing the stack and removing the engine leaves no script engine set for whatever runs
    // next in the process.
    lua_settop(L, 0);
    cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
    cocos2d::testhooks::drainPool();
}
