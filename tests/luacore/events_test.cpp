// Script events and handler events reach the registered Lua handler with the exact arguments, in order.
#include "LuaObjectConversions.h"
#include "LuaDump.h"
#include "LuaTestFixture.h"

#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "base/CCArray.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"
#include "base/Director.h"
#include "base/NotificationCenter.h"
#include "base/EventCustom.h"
#include "base/Touch.h"
#include "base/Types.h"

#include <set>

using namespace cocos2d;

namespace {
typedef ScriptHandlerMgr Mgr;

// An engine object with no Lua class of its own: it is pushed under the name the dispatch gives.
struct Plain : Ref {};

std::string glY(float viewY) {
    return std::to_string(static_cast<int>(Director::getInstance()->convertToGL(Vec2(0, viewY)).y));
}
}  // namespace

class EventTest : public LuaTest {
protected:
    // defineLuaDump has to run before any handler fires, because describe calls dump for every
    // argument that is not a string. Strings are kept as they are, so event names read plainly in
    // the expectations.
    void SetUp() override {
        LuaTest::SetUp();
        defineLuaDump(L);
        // A handler's arguments by their classes and values; a string as it is, since most of them are names.
        run(R"(
            calls = {}
            function describe(v) return type(v) == 'string' and v or dump(v) end
            function recorder(result)
                return function(...)
                    local t = {}
                    for i = 1, select('#', ...) do t[i] = describe((select(i, ...))) end
                    calls[#calls + 1] = table.concat(t, ',')
                    return result
                end
            end)");
    }
    // Handlers are removed before the base teardown, so the manager keeps no entries keyed by this
    // test's stack objects, whose addresses a later test can reuse.
    void TearDown() override {
        for (void* key : keys_)
            Mgr::getInstance()->removeObjectAllHandlers(key);
        LuaTest::TearDown();
    }

    // Registers a recording handler for (object, type) that returns `result`.
    int handle(void* object, int type, int result = 1) {
        // The text becomes a Lua expression. For example, recorder(3) yields a fresh closure that
        // appends its joined arguments to calls and returns 3, so two registrations never share
        // one function.
        int id = refFunction("recorder(" + std::to_string(result) + ")");
        Mgr::getInstance()->addObjectHandler(object, id, type);
        // Kept in a set, so an object with several handler types is cleaned up once in TearDown.
        keys_.insert(object);
        return id;
    }
    // The count is read through Lua as text and converted back; stoi throws if eval returns
    // something that is not a number.
    int calls() { return std::stoi(eval("#calls")); }
    std::string last() { return eval("calls[#calls]"); }

    // The event lives on this frame only for the call. The result is what the tests compare
    // against the handler's return value, with 0 when no handler ran.
    int send(ScriptEventType kind, void* data) {
        ScriptEvent event(kind, data);
        return engine->sendEvent(&event);
    }

private:
    std::set<void*> keys_;
};

// Node events carry the action index as an int. Indices 0 to 4 follow the order of names, and the
// handler receives only the name, not the node.
TEST_F(EventTest, NodeEventsNameTheAction) {
    Plain node;
    handle(&node, Mgr::HANDLER_NODE, 3);
    const char* names[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup"};
    for (int action = 0; action < 5; ++action) {
        BasicScriptData data(&node, &action);
        EXPECT_EQ(send(kNodeEvent, &data), 3);
        EXPECT_EQ(last(), names[action]);
    }
    // Index 5 lies past the named actions, so the dispatch returns 0 without calling the handler;
    // the count stays at the five named calls.
    int unknown = 5;
    BasicScriptData data(&node, &unknown);
    EXPECT_EQ(send(kNodeEvent, &data), 0);
    EXPECT_EQ(calls(), 5);
    // A null event also gives 0.
    EXPECT_EQ(engine->sendEvent(nullptr), 0);
}

// A menu click passes the item's tag and then the item under its class name, which gives the text
// "7,cc.MenuItem".
TEST_F(EventTest, MenuCallFuncAndScheduleEvents) {
    MenuItem* item = MenuItem::create();
    item->setTag(7);
    handle(item, Mgr::HANDLER_MENU_CLICKED);
    BasicScriptData click(item);
    EXPECT_EQ(send(kMenuClickedEvent, &click), 1);
    EXPECT_EQ(last(), "7,cc.MenuItem");

    Plain action;
    Node* target = Node::create();
    handle(&action, Mgr::HANDLER_CALLFUNC);
    // A call-func event pushes its target as the only argument, under the target's class name.
    BasicScriptData withTarget(&action, target);
    send(kCallFuncEvent, &withTarget);
    EXPECT_EQ(last(), "cc.Node");
    // With a null target the handler still runs and counts as a call, but its recorded text is
    // empty.
    BasicScriptData withoutTarget(&action, nullptr);
    send(kCallFuncEvent, &withoutTarget);
    EXPECT_EQ(last(), "");

    // A schedule event carries its own handler id instead of looking one up by object. The delta
    // is the only argument, and the closure's 4 comes back as the result.
    SchedulerScriptData tick(refFunction("recorder(4)"), 0.5f);
    EXPECT_EQ(send(kScheduleEvent, &tick), 4);
    EXPECT_EQ(last(), "0.5");
    // Handler id 0 means no handler: the result is 0 and nothing is recorded. The four calls are
    // the click, both call-funcs and the tick.
    SchedulerScriptData none(0, 0.5f);
    EXPECT_EQ(send(kScheduleEvent, &none), 0);
    EXPECT_EQ(calls(), 4);
}

TEST_F(EventTest, LayerTouchKeypadAndAccelerometerEvents) {
    Plain layer;
    handle(&layer, Mgr::HANDLER_TOUCHES);
    // Created with new, so each touch holds a reference until the releases at the end of the test.
    Touch* a = new Touch();
    // Touch id 3 at view position (10, 20). Only the y coordinate goes through the GL conversion
    // in the expectations.
    a->setTouchInfo(3, 10, 20);
    Touch* b = new Touch();
    b->setTouchInfo(4, 30, 40);
    // TouchScriptData takes the phase first. Phase 1 is pushed as "moved", followed by the touch's
    // x and converted y; a single touch does not pass its id.
    TouchScriptData one(1, &layer, a);
    send(kTouchEvent, &one);
    EXPECT_EQ(last(), "moved,10," + glY(20));
    // Phase 4 has no name in the dispatch, so no call is made and the result is 0.
    TouchScriptData badPhase(4, &layer, a);
    EXPECT_EQ(send(kTouchEvent, &badPhase), 0);
    TouchScriptData noTouch(0, &layer, nullptr);
    EXPECT_EQ(send(kTouchEvent, &noTouch), 0);
    Touch* const list[] = {a, b};
    // The list is built from the pointer range of the array, in the order a, b.
    TouchList touches{list, list + 2};
    TouchesScriptData many(0, &layer, &touches);
    send(kTouchesEvent, &many);
    // For several touches the handler gets the phase name and one flat table of x, y, id for each
    // touch, in list order: 10, y(20), 3, then 30, y(40), 4.
    EXPECT_EQ(last(), "began,{10," + glY(20) + ",3,30," + glY(40) + ",4}");
    // An empty range gives 0 with no call. The count of 2 covers only the "moved" call and the
    // "began" call.
    TouchList empty{list, list};
    TouchesScriptData noTouches(0, &layer, &empty);
    EXPECT_EQ(send(kTouchesEvent, &noTouches), 0);
    EXPECT_EQ(calls(), 2);

    handle(&layer, Mgr::HANDLER_KEYPAD);
    // The dispatch names keypad code 6 backClicked and code 18 menuClicked; code 7 gets no call
    // and returns 0.
    KeypadScriptData back(6, &layer), menu(18, &layer), other(7, &layer);
    send(kKeypadEvent, &back);
    EXPECT_EQ(last(), "backClicked");
    send(kKeypadEvent, &menu);
    EXPECT_EQ(last(), "menuClicked");
    EXPECT_EQ(send(kKeypadEvent, &other), 0);
    EXPECT_EQ(calls(), 4);

    handle(&layer, Mgr::HANDLER_ACCELEROMETER);
    Acceleration acc;
    acc.x = 0.1;
    acc.y = 2;
    acc.z = -3;
    acc.timestamp = 4;
    BasicScriptData accData(&layer, &acc);
    send(kAccelerometerEvent, &accData);
    // y, z and the timestamp come through exactly, but x shows the float nearest to 0.1 printed
    // with Lua's number format.
    EXPECT_EQ(last(), "0.10000000149012,2,-3,4");  // single precision on the way
    a->release();
    b->release();
}

// A control event calls one handler per set bit, each registered as HANDLER_CONTROL_EVENT plus the
// bit index. Bits without a handler are skipped.
TEST_F(EventTest, ControlEventCallsOneHandlerPerSetBitWithTheWholeMask) {
    Plain control;
    handle(&control, Mgr::HANDLER_CONTROL_EVENT + 0, 10);
    handle(&control, Mgr::HANDLER_CONTROL_EVENT + 5, 15);
    // mask = 1 + 32 + 4 = 37.
    int mask = (1 << 0) | (1 << 5) | (1 << 2);  // bit 2 has no handler
    BasicScriptData data(&control, &mask);
    // 15 comes from the bit-5 handler: with bits visited upward, the last handler that ran decides
    // the result.
    EXPECT_EQ(send(kControlEvent, &data), 15);
    EXPECT_EQ(calls(), 2);
    // Both calls receive the whole mask, 37, not their own bit. The control is pushed as cc.Ref
    // because Plain has no Lua class of its own.
    EXPECT_EQ(eval("calls[1]"), "cc.Ref,37");
    EXPECT_EQ(eval("calls[2]"), "cc.Ref,37");
}

TEST_F(EventTest, CommonEventsPushTheSourceUnderItsClassName) {
    int id = refFunction("recorder(2)");
    Plain source;
    Node* node = Node::create();
    // An empty class name pushes the source as cc.Ref. A non-empty one, as in the next case, is
    // used as the class name.
    CommonScriptData withSource(id, "clicked", &source, "");
    EXPECT_EQ(send(kCommonEvent, &withSource), 2);
    EXPECT_EQ(last(), "clicked,cc.Ref");
    CommonScriptData named(id, "touched", node, "cc.Node");
    send(kCommonEvent, &named);
    EXPECT_EQ(last(), "touched,cc.Node");
    // A 100-character event name reaches the handler cut to its first 63 characters.
    CommonScriptData alone(id, std::string(100, 'n').c_str());
    send(kCommonEvent, &alone);
    EXPECT_EQ(last(), std::string(63, 'n'));
    // Handler id 0 gives 0 and no call.
    CommonScriptData noHandler(0, "x");
    EXPECT_EQ(send(kCommonEvent, &noHandler), 0);
    // executeEvent and executeSchedule take the handler id directly and push the same arguments as
    // the common and schedule events. That makes five calls in all.
    EXPECT_EQ(engine->executeEvent(id, "direct", &source), 2);
    EXPECT_EQ(last(), "direct,cc.Ref");
    EXPECT_EQ(engine->executeSchedule(id, 0.25f), 2);
    EXPECT_EQ(last(), "0.25");
    EXPECT_EQ(calls(), 5);
}

TEST_F(EventTest, TableViewEvents) {
    Plain table, cell;
    handle(&table, Mgr::HANDLER_SCROLLVIEW_SCROLL);
    handle(&table, Mgr::HANDLER_TABLECELL_TOUCHED);
    // The scroll event does not read the record. The handler gets only the table, pushed as
    // cc.TableView even though Plain is no table view.
    LuaTableViewEventData unused;
    BasicScriptData scroll(&table, &unused);
    engine->handleEvent(Mgr::HANDLER_SCROLLVIEW_SCROLL, &scroll);
    EXPECT_EQ(last(), "cc.TableView");
    // The touched event pushes the table and then the cell, each under a fixed class name.
    LuaTableViewEventData withCell(&cell), noCell(nullptr);
    BasicScriptData touched(&table, &withCell), touchedNothing(&table, &noCell);
    engine->handleEvent(Mgr::HANDLER_TABLECELL_TOUCHED, &touched);
    EXPECT_EQ(last(), "cc.TableView,cc.TableViewCell");
    // Without a cell the touched event returns 0 and makes no call.
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_TABLECELL_TOUCHED, &touchedNothing), 0);
    EXPECT_EQ(calls(), 2);

    run("function sized(t, i) calls[#calls + 1] = describe(t) .. ',' .. i return 30, 40 end");
    // Registered directly because sized is not a recorder. The table is already in keys_ from the
    // handle calls above, so TearDown still removes this handler.
    Mgr::getInstance()->addObjectHandler(&table, refFunction("sized"), Mgr::HANDLER_TABLECELL_SIZE_FOR_INDEX);
    handle(&table, Mgr::HANDLER_TABLECELL_AT_INDEX, 9);
    handle(&table, Mgr::HANDLER_TABLEVIEW_NUMBER_OF_CELLS, 12);
    int index = 6;
    LuaTableViewEventData indexRecord(&index);
    BasicScriptData indexData(&table, &indexRecord);
    std::vector<int> got;
    // Called with the state and the number of results left on the stack. It records that count,
    // then the results from deepest to top (their return order), and pops them itself.
    auto reader = [&](lua_State* S, int n) {
        got.push_back(n);
        for (int i = n; i >= 1; --i)
            got.push_back(static_cast<int>(lua_tointeger(S, -i)));
        lua_pop(S, n);
    };
    // Asking for two results hands 30 and 40 to the reader. handleEvent returns 1 here, not the
    // Lua value.
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_TABLECELL_SIZE_FOR_INDEX, &indexData, 2, reader), 1);
    EXPECT_EQ(last(), "cc.TableView,6");
    // Five results are requested, yet the reader is given n = 1 and the single value 9. The
    // handler receives the table and the index 6.
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_TABLECELL_AT_INDEX, &indexData, 5, reader), 1);
    EXPECT_EQ(last(), "cc.TableView,6");
    // The number-of-cells handler receives only the table.
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_TABLEVIEW_NUMBER_OF_CELLS, &indexData, 1, reader), 1);
    EXPECT_EQ(last(), "cc.TableView");
    // Trace of got: 2, 30, 40 from the size call, then 1, 9 from the cell-at-index call, then 1,
    // 12 from the count call.
    EXPECT_EQ(got, (std::vector<int>{2, 30, 40, 1, 9, 1, 12}));
    // Requesting zero results gives 0.
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_TABLECELL_AT_INDEX, &indexData, 0, reader), 0);
    // HANDLER_EVENT_CUSTOM has no handler on the table, so this gives 0.
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_EVENT_CUSTOM, &indexData, 1, reader), 0);
}

TEST_F(EventTest, AssetsManagerAndArmatureEvents) {
    Plain owner;
    handle(&owner, Mgr::HANDLER_ASSETSMANAGER_PROGRESS);
    handle(&owner, Mgr::HANDLER_ASSETSMANAGER_SUCCESS);
    int percent = 55;
    BasicScriptData progress(&owner, &percent);
    // The progress handler receives the int that the record points to, as a number.
    engine->handleEvent(Mgr::HANDLER_ASSETSMANAGER_PROGRESS, &progress);
    EXPECT_EQ(last(), "55");
    // The success event pushes nothing from the record, so the recorded text is empty.
    engine->handleEvent(Mgr::HANDLER_ASSETSMANAGER_SUCCESS, &progress);
    EXPECT_EQ(last(), "");

    handle(&owner, Mgr::HANDLER_ARMATURE_EVENT, 1);
    Plain armature, bone;
    typedef LuaArmatureWrapperEventData::LuaArmatureWrapperEventType Kind;
    LuaArmatureMovementEventData movement{&armature, 1, "walk"};
    LuaArmatureWrapperEventData movementWrapper(Kind::MOVEMENT_EVENT, &movement);
    BasicScriptData movementData(&owner, &movementWrapper);
    // The armature path returns 0 even though the handler ran and returned 1.
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_ARMATURE_EVENT, &movementData), 0);
    EXPECT_EQ(last(), "ccs.Armature,1,walk");
    // A frame event pushes the bone as ccs.Bone, then the event name and the two ints in order.
    LuaArmatureFrameEventData frame{&bone, "hit", 3, 4};
    LuaArmatureWrapperEventData frameWrapper(Kind::FRAME_EVENT, &frame);
    BasicScriptData frameData(&owner, &frameWrapper);
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_ARMATURE_EVENT, &frameData),
              0);  // even though the handler ran
    EXPECT_EQ(last(), "ccs.Bone,hit,3,4");
    float loaded = 0.5f;
    // A background-load event passes the float progress as the only argument. That makes five
    // calls: two asset events and three armature events.
    LuaArmatureWrapperEventData loadWrapper(Kind::BG_LOAD_PROGRESS, &loaded);
    BasicScriptData loadData(&owner, &loadWrapper);
    engine->handleEvent(Mgr::HANDLER_ARMATURE_EVENT, &loadData);
    EXPECT_EQ(last(), "0.5");
    EXPECT_EQ(calls(), 5);
}

TEST_F(EventTest, ListenerEvents) {
    Plain listener;
    EventCustom* custom = new EventCustom("game_over");
    Touch* touch = new Touch();
    struct Case {
        int type;
        void* record;
        const char* expected;  // null: no call
    };
    Acceleration acc;
    acc.x = 0.1;
    acc.y = 1;
    acc.z = 2;
    acc.timestamp = 3;
    // Each record pairs the event-specific data with the EventCustom that is pushed alongside it.
    LuaEventAccelerationData accData(&acc, custom);
    LuaEventKeyboarData key(65, custom);
    LuaEventTouchData touchData(touch, custom), touchNoEvent(touch, nullptr);
    LuaEventTouchesData touchesData({touch, touch}, custom), touchesEmpty({}, custom);
    LuaEventMouseData mouse(custom), mouseNoEvent(nullptr);
    // Text cases expect the handler's 6 and that exact text. Null cases cover no event, an empty
    // touch list, and a type this dispatch does not handle; each expects 0 and no new call.
    Case cases[] = {
        {Mgr::HANDLER_EVENT_ACCELERATION, &accData, "cc.EventCustom,0.1,1,2,3"},
        {Mgr::HANDLER_EVENT_CUSTOM, custom, "cc.EventCustom"},
        {Mgr::HANDLER_EVENT_KEYBOARD_RELEASED, &key, "65,cc.EventCustom"},
        {Mgr::HANDLER_EVENT_TOUCH_ENDED, &touchData, "cc.Touch,cc.EventCustom"},
        {Mgr::HANDLER_EVENT_TOUCH_BEGAN, &touchNoEvent, nullptr},
        {Mgr::HANDLER_EVENT_TOUCHES_MOVED, &touchesData, "{cc.Touch,cc.Touch},cc.EventCustom"},
        {Mgr::HANDLER_EVENT_TOUCHES_BEGAN, &touchesEmpty, nullptr},
        {Mgr::HANDLER_EVENT_MOUSE_SCROLL, &mouse, "cc.EventCustom"},
        {Mgr::HANDLER_EVENT_MOUSE_UP, &mouseNoEvent, nullptr},
        {Mgr::HANDLER_PHYSICS_CONTACT_BEGIN, &mouse, nullptr},
    };
    for (const auto& c : cases) {
        // Each case uses a different type, so the earlier registrations on the listener stay in
        // place.
        handle(&listener, c.type, 6);
        int before = calls();
        BasicScriptData data(&listener, c.record);
        int result = engine->handleEvent(c.type, &data);
        if (c.expected) {
            EXPECT_EQ(result, 6) << c.type;
            EXPECT_EQ(last(), c.expected) << c.type;
        } else {
            EXPECT_EQ(result, 0) << c.type;
            EXPECT_EQ(calls(), before) << c.type;
        }
    }
    // A null record gives 0 even for a type that has a handler.
    BasicScriptData missingRecord(&listener, nullptr);
    EXPECT_EQ(engine->handleEvent(Mgr::HANDLER_EVENT_CUSTOM, &missingRecord), 0);
    custom->release();
    touch->release();
}

// Without a global __onParseConfig the call is false. Once defined, it receives the type as a
// number and the text, and returning 1 makes the call true.
TEST_F(EventTest, ParseConfigGoesThroughItsGlobal) {
    EXPECT_FALSE(engine->parseConfig(ConfigType::COCOSTUDIO, "{}"));
    run("function __onParseConfig(t, s) seen = t .. ':' .. s return 1 end");
    EXPECT_TRUE(engine->parseConfig(ConfigType::COCOSTUDIO, "{}"));
    EXPECT_EQ(eval("seen"), "1:{}");
}

TEST_F(EventTest, ScriptObserversGetTheNotificationName) {
    Plain target;
    __NotificationCenter* center = __NotificationCenter::getInstance();
    // The observer's handler receives the notification name as its only argument.
    center->registerScriptObserver(&target, refFunction("recorder(1)"), "EVT_NET_ONE_TEST");
    center->postNotification("EVT_NET_ONE_TEST");
    EXPECT_EQ(last(), "EVT_NET_ONE_TEST");
    // A name with no script observer gives 0.
    EXPECT_EQ(engine->executeNotificationEvent(center, "nobody_listens"), 0);
    // Unregistered so the center keeps no observer bound to this test's stack object.
    center->unregisterScriptObserver(&target, "EVT_NET_ONE_TEST");
}

TEST_F(EventTest, ResultsCollectedIntoAnArray) {
    Node* node = Node::create();
    // The same node object is held in a global, so the function can return it and the test can
    // compare pointers.
    objectToLua(L, "cc.Node", node);
    lua_setglobal(L, "held");
    int id = refFunction("function() return held, true, 2.5, 'x', {} end");
    __Array* results = __Array::create();
    // This value sits below the call, so the test can check that the stack under it is left as it
    // was.
    lua_pushstring(L, "keep");
    // No arguments and five results are requested; the return value is 1 when the call succeeds.
    EXPECT_EQ(stack->executeFunctionToArray(id, 0, 5, results), 1);
    EXPECT_STREQ(lua_tostring(L, -1), "keep");
    lua_pop(L, 1);
    // Results are taken from the top down, so 'x' comes first and the node last. The table gives
    // no object, so five results yield four.
    ASSERT_EQ(results->count(), 4);  // taken from the top down; the table holds no object
    EXPECT_STREQ(dynamic_cast<__String*>(results->getObjectAtIndex(0))->getCString(), "x");
    EXPECT_EQ(dynamic_cast<__Double*>(results->getObjectAtIndex(1))->getValue(), 2.5);
    EXPECT_TRUE(dynamic_cast<__Bool*>(results->getObjectAtIndex(2))->getValue());
    EXPECT_EQ(results->getObjectAtIndex(3), node);
    // The global's hold on the node is dropped before the pool is drained.
    run("held = nil");
    // An id with no registered function gives 0.
    EXPECT_EQ(stack->executeFunctionToArray(987654, 0, 1, results), 0);
    cocos2d::PoolManager::getInstance()->drain();
}
