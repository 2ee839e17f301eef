// The widget listener functions from Lua: what each kind of widget reports to its handler, in order and with
// which arguments, as touches and typing drive it; replacement and release of the handlers; widgets that
// scripts drop while their own callback runs; a Lua restart under a live widget; the wrong-argument texts.
#include "UiFixture.h"

#include "LuaScriptHandlerMgr.h"
#include "platform/IMEDelegate.h"
#include "ui/UIWidget.h"

#include <cstring>
#include <functional>
#include <vector>

using namespace cocos2d;

namespace {

// Pushes the global, lets luaToObject read it as a "ccui.Widget", then pops it so the Lua stack
// ends as it began. If luaToObject sets nothing, the result stays nullptr, which the callers
// assert against.
cocos2d::ui::Widget* globalWidget(lua_State* L, const char* name) {
    cocos2d::ui::Widget* widget = nullptr;
    lua_getglobal(L, name);
    luaToObject(L, lua_gettop(L), "ccui.Widget", &widget);
    lua_pop(L, 1);
    return widget;
}

// The length passed is the byte count from strlen, so multibyte UTF-8 text is sent whole in one
// insert call.
void type(const char* text) {
    IMEDelegate::dispatchInsertText(text, std::strlen(text));
}

}  // namespace

// The log joins each rec call's arguments: the tag, the sender's type name, then the touch kind,
// where 0 is began, 1 moved, 2 ended and 3 cancelled.
TEST_F(UiTest, AButtonReportsEveryPhaseAndAClickOnlyWhenReleasedInside) {
    run(R"(
        b = ccui.Button:create()
        b:ignoreContentAdaptWithSize(false)
        b:setContentSize(100, 40)
        b:setPosition(200, 200)
        scene:addChild(b)
        b:addTouchEventListener(function(sender, kind) rec('touch', sender, kind) end)
        b:addClickEventListener(function(sender) rec('click', sender) end)
    )");
    // The button spans 150..250 by 180..220 around (200, 200), so both the press and the move to
    // (230, 210) stay inside; the release ends the touch, and only then does the click follow.
    press(200, 200);
    moveTo(230, 210);
    release(230, 210);
    EXPECT_EQ(takeLog(), "touch ccui.Button 0,touch ccui.Button 1,touch ccui.Button 2,click ccui.Button");

    // Dragged off the button: cancelled, no click.
    press(160, 190);
    // (400, 400) is off the button. The move is still reported, and the release ends the touch as
    // cancelled with no click.
    moveTo(400, 400);
    release(400, 400);
    EXPECT_EQ(takeLog(), "touch ccui.Button 0,touch ccui.Button 1,touch ccui.Button 3");

    // Outside, hidden, disabled: nothing is claimed.
    press(300, 300);
    // A press outside the button's box reaches no handler.
    release(300, 300);
    // The disabled and the hidden cases use the same centre point that clicked before, so only the
    // state change explains the silence.
    run("b:setEnabled(false)");
    click(200, 200);
    run("b:setEnabled(true); b:setVisible(false)");
    click(200, 200);
    EXPECT_EQ(takeLog(), "");
    // Dropping the global leaves the scene as the only holder of the button.
    run("b = nil");
}

// One row of the table: setup must define the global w, because the loop sizes, places and removes
// it through that name; expected is the comma-joined log of every rec call.
struct ListenerCase {
    const char* name;
    const char* setup;                   // makes the widget and attaches `rec` handlers
    std::function<void(UiTest*)> drive;  // touches, typing, frames
    const char* expected;
};

// Each case runs its setup, then a shared script that makes w 100 × 100, centres it at (200, 200)
// and adds it to the scene; the case then drives it and compares the whole log.
TEST_F(UiTest, EachListenerKindReachesLuaWithItsArgumentsInOrder) {
    // Every widget is 100 × 100 around (200, 200) unless the case says otherwise.
    const std::vector<ListenerCase> cases = {
        {"check box flips on each click",
         R"(w = ccui.CheckBox:create()
            w:addEventListener(function(s, t) rec('check', s, t, s:isSelected()) end))",
         [](UiTest* t) {
             // Two clicks give event 0 with isSelected true, then event 1 with false.
             t->click(200, 200);
             t->click(200, 200);
         },
         "check ccui.CheckBox 0 true,check ccui.CheckBox 1 false"},
        {"radio button: two arguments, and a click on a selected one says nothing",
         R"(w = ccui.RadioButton:create()
            w:addEventListener(function(b, t) rec('radio', b, t) end))",
         [](UiTest* t) {
             // The second click lands on a button that is already selected and adds nothing to the
             // log.
             t->click(200, 200);
             t->click(200, 200);
         },
         "radio ccui.RadioButton 0"},
        {"radio button group: the button, its index and the event",
         R"(w = ccui.RadioButtonGroup:create()
            first = ccui.RadioButton:create(); first:ignoreContentAdaptWithSize(false)
            first:setContentSize(50, 50); first:setPosition(100, 100)
            second = first:clone(); second:setPosition(300, 100)
            scene:addChild(first); scene:addChild(second)
            w:addRadioButton(first); w:addRadioButton(second)
            w:addEventListener(function(b, i, t) rec('group', b, i, t, b == second) end))",
         [](UiTest* t) {
             // second is a clone of first placed at (300, 100), so this click selects index 1 with
             // event 0, and b == second is true. Selecting index 0 from Lua then reports first
             // with b == second false.
             t->click(300, 100);
             t->run("w:setSelectedButton(0)");
         },
         "group ccui.RadioButton 1 0 true,group ccui.RadioButton 0 0 false"},
        {"slider: down, changed, changed by the drag, up",
         R"(w = ccui.Slider:create()
            w:addEventListener(function(s, t) rec('slider', s, t, s:getPercent()) end))",
         [](UiTest* t) {
             // The slider spans x 150..250. The press at its left end gives event 1 at 0 percent;
             // the moves give event 0 at 0, 50 and then 100, because 400 lies past the right end;
             // the release gives event 2 at 100.
             t->press(150, 200);
             t->moveTo(200, 200);
             t->moveTo(400, 200);
             t->release(400, 200);
         },
         "slider ccui.Slider 1 0,slider ccui.Slider 0 0,slider ccui.Slider 0 50,slider ccui.Slider 0 100,"
         "slider ccui.Slider 2 100"},
        {"text field: attach, insert, delete, detach",
         R"(w = ccui.TextField:create()
            w:addEventListener(function(s, t) rec('field', s, t, s:getString()) end))",
         [](UiTest* t) {
             // The click attaches the field (0). "ab" arrives as a single insert (2) carrying the
             // whole text, the delete gives 3 with "a", and the click at (500, 500) away from the
             // field detaches it (1).
             t->click(200, 200);
             type("ab");
             IMEDelegate::dispatchDeleteBackward();
             t->click(500, 500);
         },
         "field ccui.TextField 0 ,field ccui.TextField 2 ab,field ccui.TextField 3 a,field ccui.TextField 1 "
         "a"},
        {"page view: turning once the drag has turned the page",
         R"(w = ccui.PageView:create()
            w:addPage(ccui.Layout:create()); w:addPage(ccui.Layout:create())
            w:addEventListener(function(s, t) rec('page', s, t, s:getCurrentPageIndex()) end))",
         [](UiTest* t) {
             // The 60-pixel leftward drag is more than half of the 100-pixel width, so the view
             // turns to page 1; the 30 frames let the turn finish before the single event is
             // checked.
             t->press(240, 200);
             t->moveTo(180, 200);
             t->release(180, 200);
             testhooks::runFrames(30);
         },
         "page ccui.PageView 0 1"},
        {"scroll view: began, moves, reaching the bottom, ended",
         R"(w = ccui.ScrollView:create()
            w:setInnerContainerSize({width = 100, height = 300})
            w:addEventListener(function(s, t) rec('scroll', s, t) end))",
         [](UiTest* t) {
             // The view spans y 150..250 and its 300-high content can move 200. The first move of
             // 90 reports scrolling (4) and container moved (9). The second move brings the total
             // to 445, past 200, so that step adds 4, 9 and scroll-to-bottom (1), between began
             // (10) and ended (11).
             t->press(200, 155);
             t->moveTo(200, 245);
             t->moveTo(200, 600);
             t->release(200, 600);
         },
         // It shows its top first; dragged up, the content moves until its bottom shows.
         "scroll ccui.ScrollView 10,scroll ccui.ScrollView 4,scroll ccui.ScrollView 9,scroll ccui.ScrollView "
         "4,"
         "scroll ccui.ScrollView 9,scroll ccui.ScrollView 1,scroll ccui.ScrollView 11"},
        {"list view: the pressed item starts and ends a selection; its scroll events have their own handler",
         R"(w = ccui.ListView:create()
            for i = 1, 3 do
                local item = ccui.Layout:create(); item:setContentSize(100, 40); item:setTouchEnabled(true)
                w:pushBackCustomItem(item)
            end
            w:addEventListener(function(s, t) rec('list', s, t, s:getCurSelectedIndex()) end)
            w:addScrollViewEventListener(function(s, t) if t == 10 or t == 11 then rec('scroll', s, t) end end))",
         [](UiTest* t) {
             // One frame passes before the first touch, so the items are placed when the clicks
             // arrive.
             testhooks::stepFrame();
             t->click(200, 200);  // the second item: 210..170 from the top edge at 250
             // Pressing the first item starts a selection with index 0. The 70-pixel drag turns
             // the press into a scroll, so no end-of-selection event follows; only the scroll
             // handler's began and ended events, which its filter lets through, are logged.
             t->press(200, 240);
             t->moveTo(200, 170);
             t->release(200, 170);
         },
         "list ccui.ListView 0 1,list ccui.ListView 1 1,list ccui.ListView 0 0,scroll ccui.ListView 10,"
         "scroll ccui.ListView 11"},
    };
    // Each case starts from an empty log and fresh globals, so one case's handlers cannot write
    // into the next case's expected text.
    for (const ListenerCase& c : cases) {
        // Every failing expectation inside the loop is tagged with the case name.
        SCOPED_TRACE(c.name);
        run(c.setup);
        run(R"(w:ignoreContentAdaptWithSize(false); w:setContentSize(100, 100)
               w:setAnchorPoint({x = 0.5, y = 0.5}); w:setPosition(200, 200); scene:addChild(w))");
        // The lambdas get the fixture so they can call its touch helpers.
        c.drive(this);
        EXPECT_EQ(takeLog(), c.expected);
        // first and second are cleared as well, because only the radio group case sets them.
        run("w:removeFromParent(); w = nil; first = nil; second = nil");
    }
}

// The two click listeners and the touch listener each take a function reference. The second click
// listener replaces which callback runs, but it does not release the first one's reference.
TEST_F(UiTest, ASecondListenerReplacesTheCallbackButBothReferencesLiveUntilTheWidgetGoes) {
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    const int before = referencedFunctions();
    run(R"(
        b = ccui.Button:create(); b:ignoreContentAdaptWithSize(false); b:setContentSize(100, 40)
        b:setPosition(200, 200); scene:addChild(b)
        b:addClickEventListener(function() rec('first') end)
        b:addClickEventListener(function() rec('second') end)
        b:addTouchEventListener(function(s, t) end)
    )");
    ui::Widget* button = globalWidget(L, "b");
    ASSERT_NE(button, nullptr);
    // Three references, not two, prove that the replaced click function is still held.
    EXPECT_EQ(referencedFunctions(), before + 3);
    EXPECT_NE(mgr->getObjectHandler(button, 10000), 0);
    EXPECT_NE(mgr->getObjectHandler(button, 10001), 0);
    EXPECT_NE(mgr->getObjectHandler(button, 10002), 0);
    click(200, 200);
    EXPECT_EQ(takeLog(), "second");

    // A handler that is not a function takes id 0 and calls nothing.
    run("b:addClickEventListener('not a function')");
    EXPECT_EQ(referencedFunctions(), before + 3);
    // The click now logs nothing, so the earlier "second" callback was also replaced.
    click(200, 200);
    EXPECT_EQ(takeLog(), "");

    run("b:removeFromParent(); b = nil");
    // With the widget removed and the autorelease pool drained, all three references are released,
    // which brings the count back to the baseline.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(UiTest, AWidgetDroppedByItsOwnCallbackFinishesTheTouchSafely) {
    run(R"(
        function make(x)
            local b = ccui.Button:create(); b:ignoreContentAdaptWithSize(false); b:setContentSize(100, 40)
            b:setPosition(x, 200); scene:addChild(b)
            return b
        end
        -- Gone at the press: the rest of the touch reaches nobody.
        make(200):addTouchEventListener(function(s, t) rec('touch', t); s:removeFromParent() end)
        -- Gone at the click, after its ENDED.
        local second = make(500)
        second:addTouchEventListener(function(s, t) rec('second', t) end)
        second:addClickEventListener(function(s) rec('click'); s:removeFromParent() end)
        -- Replaces its own listener while it runs.
        make(800):addClickEventListener(function(s)
            rec('old')
            s:addClickEventListener(function() rec('new') end)
        end)
    )");
    // Draining first means the baseline counts only live objects, not ones still waiting in the
    // pool.
    testhooks::drainPool();
    const unsigned long before = testhooks::liveRefs();
    // The first button logs began and removes itself inside that call; the move and the release
    // that follow must reach nothing and must not crash.
    press(200, 200);
    moveTo(210, 200);
    release(210, 200);
    // The button at 500 logs began and ended, then removes itself in its click callback.
    click(500, 200);
    // The first click runs "old", which installs a new listener while the old one is running; the
    // second click runs "new".
    click(800, 200);
    click(800, 200);
    testhooks::drainPool();
    EXPECT_EQ(takeLog(), "touch 0,second 0,second 2,click,old,new");
    // Two buttons went, each with its touch listener.
    EXPECT_EQ(testhooks::liveRefs(), before - 4);
    // Only the button at 800 stays in the scene.
    EXPECT_EQ(scene->getChildrenCount(), 1);
}

TEST_F(UiTest, AfterALuaRestartAWidgetsOldHandlerIsNotCalled) {
    run(R"(
        b = ccui.Button:create(); b:ignoreContentAdaptWithSize(false); b:setContentSize(100, 40)
        b:setPosition(200, 200); scene:addChild(b)
        b:addClickEventListener(function() rec('old state') end)
        b = nil
    )");
    // The old state's globals are cleared before the restart.
    run("log = nil; rec = nil; describe = nil");
    restartLua();
    // The new state gets the WinInput bindings and the log, rec and describe globals the scripts
    // here rely on, while the button from the old state stays in the scene with its old handler
    // id.
    lua_register_ccui_WinInput(L);
    run("log = {}");
    run("function rec(text) log[#log + 1] = text end; function describe() end");
    // The old handler's id finds nothing in the new state, and the old state is never touched.
    click(200, 200);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(UiTest, WrongArgumentCountsAndReceiversRaiseTheirTexts) {
    run(R"(
        widget = ccui.Widget:create(); check = ccui.CheckBox:create(); radio = ccui.RadioButton:create()
        group = ccui.RadioButtonGroup:create(); slider = ccui.Slider:create(); field = ccui.TextField:create()
        pages = ccui.PageView:create(); scroll = ccui.ScrollView:create(); list = ccui.ListView:create()
        param = ccui.LayoutParameter:create(); box = ccui.EditBox:create({width = 100, height = 30}, '')
        focus = cc.EventListenerFocus:create(); web = ccexp.WebView:create()
        function f() end
    )");
    // Each pair holds a call and the exact message errorOf must return for it; the texts are
    // compared byte for byte.
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"widget:addTouchEventListener()",
         "'addTouchEventListener' function of Widget has wrong number of arguments: 0, was expecting 1\n"},
        {"widget:addClickEventListener(f, f)",
         "'addClickEventListener' function of Widget has wrong number of arguments: 2, was expecting 1\n"},
        {"check:addEventListener()",
         "'addEventListener' function of CheckBox has wrong number of arguments: 0, was expecting 1\n"},
        {"radio:addEventListener()",
         "'addEventListener' function of RadioButton has wrong number of arguments: 0, was expecting 1\n"},
        {"group:addEventListener()",
         "'addEventListener' function of RadioButtonGroup has wrong number of arguments: 0, was expecting "
         "1\n"},
        {"slider:addEventListener()",
         "'addEventListener' function of Slider has wrong number of arguments: 0, was expecting 1\n"},
        {"field:addEventListener()",
         "'addEventListener' function of TextField has wrong number of arguments: 0, was expecting 1\n"},
        {"pages:addEventListener()",
         "'addEventListener' function of PageView has wrong number of arguments: 0, was expecting 1\n"},
        {"scroll:addEventListener()",
         "'addEventListener' function of ScrollView has wrong number of arguments: 0, was expecting 1\n"},
        {"list:addEventListener()",
         "'addEventListener' function of ListView has wrong number of arguments: 0, was expecting 1\n"},
        {"list:addScrollViewEventListener()",
         "'addScrollViewEventListener' function of ListView has wrong number of arguments: 0, was expecting "
         "1\n"},
        {"param:getMargin(1)",
         "'getMargin' function of LayoutParameter has wrong number of arguments: 1, was expecting 0\n"},
        {"param:setMargin()",
         "'setMargin' function of LayoutParameter has wrong number of arguments: 0, was expecting 1\n"},
        {"box:registerScriptEditBoxHandler()",
         "ccui.EditBox:registerScriptEditBoxHandler function of EditBox  has wrong number of arguments: 0, "
         "was "
         "expecting 1\n"},
        {"box:unregisterScriptEditBoxHandler(f)",
         "ccui.EditBox:unregisterScriptEditBoxHandler function of EditBox  has wrong number of arguments: 1, "
         "was expecting 0\n"},
        {"cc.EventListenerFocus:create(1)",
         "cc.EventListenerFocus:create has wrong number of arguments: 1, was expecting 0\n"},
        {"focus:registerScriptHandler()",
         "cc.EventListenerFocus:registerScriptHandler has wrong number of arguments: 0, was expecting 1\n"},
        {"focus:clone(1)", "cc.EventListenerFocus:clone has wrong number of arguments: 1, was expecting 0\n"},
        {"web:setOnShouldStartLoading()",
         "ccexp.WebView:setOnShouldStartLoading has wrong number of arguments: 0, was expecting 1\n "},
        {"web:setOnDidFinishLoading(f, f)",
         "ccexp.WebView:setOnDidFinishLoading has wrong number of arguments: 2, was expecting 1\n "},
        {"web:setOnDidFailLoading()",
         "ccexp.WebView:setOnDidFailLoading has wrong number of arguments: 0, was expecting 1\n "},
        // A receiver of another class, or none.
        {"ccui.CheckBox.addEventListener(widget, f)",
         "invalid 'self' in function 'ccui.CheckBox:addEventListener'"},
        {"ccui.Widget.addClickEventListener(nil, f)",
         "invalid 'self' in function 'ccui.Widget:addClickEventListener'"},
    };
    // f is a real function in several of the calls, so the unchanged count shows that a call
    // rejected for its arguments or its receiver keeps no reference.
    const int before = referencedFunctions();
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.text) << c.code;
    // Nothing was installed or kept.
    EXPECT_EQ(referencedFunctions(), before);
    // Clearing the globals lets the thirteen objects made in the setup be released after the test.
    run("widget, check, radio, group, slider, field, pages, scroll, list, param, box, focus, web = nil");
}
