// sp.SkeletonAnimation's hand-written functions: handler registration, replacement and removal with their
// function references, the track calls' results and argument handling, creation and the blend function.
#include "LogCapture.h"
#include "SpineFixture.h"

#include "LuaScriptHandlerMgr.h"
#include "spine/SkeletonAnimation.h"

using namespace cocos2d;

namespace {

// Reads the Lua global `n` and converts it with luaToObject, naming "sp.SkeletonAnimation" as the
// expected type, then pops it so the stack is as before; the result starts as nullptr, and every
// caller asserts it is set before using it.
spine::SkeletonAnimation* globalNode(lua_State* L) {
    spine::SkeletonAnimation* node = nullptr;
    lua_getglobal(L, "n");
    luaToObject(L, lua_gettop(L), "sp.SkeletonAnimation", &node);
    lua_pop(L, 1);
    return node;
}

}  // namespace

TEST_F(SpineTest, HandlersAreStoredByTypeReplacedAndRemovedWithTheirReferences) {
    makeHero();
    spine::SkeletonAnimation* node = globalNode(L);
    ASSERT_NE(node, nullptr);
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    // Every later count is an offset from this baseline, so references the fixture already holds
    // cancel out.
    const int before = referencedFunctions();

    // Complete (kind 3) and dispose (kind 4) are stored out of the kinds' order.
    run("n:registerSpineEventHandler(rec, 3)");
    // getObjectHandler gives 0 for an empty slot, so a set complete slot beside an empty dispose
    // slot shows that kind 3 filled the complete slot alone.
    EXPECT_NE(mgr->getObjectHandler(node, ScriptHandlerMgr::HANDLER_SPINE_COMPLETE), 0);
    EXPECT_EQ(mgr->getObjectHandler(node, ScriptHandlerMgr::HANDLER_SPINE_DISPOSE), 0);

    // A second start handler replaces the first, whose reference goes.
    run(R"(
        n:registerSpineEventHandler(function() log[#log + 1] = 'first' end, 0)
        n:registerSpineEventHandler(function() log[#log + 1] = 'second' end, 0)
        n:setAnimation(0, 'wave', true)
    )");
    // Plus two: `rec` on complete and the second start function; it would be plus three if the
    // replaced start function had kept its reference.
    EXPECT_EQ(referencedFunctions(), before + 2);
    // One 0.25 s frame starts the 0.5 s 'wave', so only the start slot fires, and only the
    // function that replaced the first one writes to the log.
    EXPECT_EQ(play({""}), "second");

    // Removed: the listener stays, but reaches no function any more.
    run("n:unregisterSpineEventHandler(3); n:setAnimation(0, 'wave', false)");
    EXPECT_EQ(referencedFunctions(), before + 1);
    // The log is not cleared, so the first "second" is left from the frame before; the new entry
    // adds one start, and its complete at 0.5 s adds nothing once kind 3 is gone.
    EXPECT_EQ(play({"", "", ""}), "second,second");

    // An unknown kind keeps no function, and removing one takes the start handler.
    run("n:registerSpineEventHandler(rec, 7)");
    // Kind 7 is outside 0 to 5, so the count stays at plus one.
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("n:unregisterSpineEventHandler(9)");
    EXPECT_EQ(mgr->getObjectHandler(node, ScriptHandlerMgr::HANDLER_SPINE_START), 0);
    // Back to the baseline: the start function's reference was released, not just its slot
    // emptied.
    EXPECT_EQ(referencedFunctions(), before);

    // The node's handlers go with it.
    run("for kind = 0, 5 do n:registerSpineEventHandler(function() end, kind) end");
    // Six kinds, six new functions, one reference each.
    EXPECT_EQ(referencedFunctions(), before + 6);
    run("n:removeFromParent(); n = nil");
    testhooks::drainPool();
    // The pool is drained before counting so that the node is freed inside the test; its six
    // references go with it.
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(SpineTest, TrackCallsReturnTheNodeAndIgnoreArgumentsOfTheWrongType) {
    makeHero();
    EXPECT_EQ(eval(R"(n:setAnimation(0, 'walk', true) == n and n:addAnimation(0, 'wave', false) == n and
                      n:addAnimation(0, 'wave', false, 0.5) == n and n:setEmptyAnimation(1, 0.2) == n and
                      n:addEmptyAnimation(1, 0.2, 0) == n)"),
              "true");
    spine::SkeletonAnimation* node = globalNode(L);
    ASSERT_NE(node, nullptr);
    // The entry on track 0 before the bad calls; it must be the same pointer after each of them.
    spine::TrackEntry* current = node->getCurrent(0);
    const char* ignored[] = {
        "n:setAnimation('first', 'wave', true)", "n:setAnimation(0, {}, true)",
        "n:setAnimation(0, 'wave', 1)",          "n:addAnimation(0, 'wave', false, 'soon')",
        "n:setEmptyAnimation(0, 'slowly')",      "n:addEmptyAnimation(0, 0.1, {})",
    };
    for (const char* call : ignored) {
        // select('#', ...) counts the call's results: "0" means nothing was returned, not even
        // nil, unlike the calls above that return `n`.
        EXPECT_EQ(eval("select('#', " + std::string(call) + ")"), "0") << call;
        EXPECT_EQ(node->getCurrent(0), current) << call;
    }
}

TEST_F(SpineTest, WrongArgumentsRaiseTheirTexts) {
    makeHero();
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"sp.SkeletonAnimation:create('a.json')",
         "'createWithFile' function of SkeletonAnimation has wrong number of arguments: 1, was expecting "
         "2\n"},
        {"n:addAnimation(0, 'walk')", "addAnimation has wrong number of arguments: 2, was expecting 3 \n"},
        {"n:setAnimation(0, 'walk', true, 1)",
         "setAnimation has wrong number of arguments: 4, was expecting 3 \n"},
        {"n:addEmptyAnimation(0, 1)",
         "addEmptyAnimation has wrong number of arguments: 2, was expecting 3 \n"},
        {"n:setEmptyAnimation(0, 1, 2)",
         "setEmptyAnimation has wrong number of arguments: 3, was expecting 3 \n"},
        {"n:registerSpineEventHandler('rec', 0)", "error in function 'registerSpineEventHandler'."},
        {"n:registerSpineEventHandler(rec, 0, 1)", "error in function 'registerSpineEventHandler'."},
        {"n:unregisterSpineEventHandler('start')", "error in function 'unregisterSpineEventHandler'."},
        {"sp.SkeletonAnimation.setAnimation(cc.Node:create(), 0, 'walk', true)",
         "invalid 'self' in function 'sp.SkeletonAnimation:setAnimation'"},
        {"n:setBlendFunc(1, 2, 3)", "sp.SkeletonRenderer:setBlendFunc has wrong number of arguments: 3"},
    };
    // Matched with find, so each message must appear inside the error text exactly, spaces and
    // newline included.
    for (const Case& c : cases)
        EXPECT_NE(errorOf(c.code).find(c.message), std::string::npos) << c.code << ": " << errorOf(c.code);
}

TEST_F(SpineTest, CreateTakesAScaleAndMakesANodeEvenFromMissingFiles) {
    LogCapture log;
    run("n = sp.SkeletonAnimation:create(dir .. 'hero.json', dir .. 'hero.atlas', 'large')");
    spine::SkeletonAnimation* node = globalNode(L);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getSkeletonData(), nullptr);
    // 'large' is no number, yet the call still makes a node, and the data read with it reports a
    // scale of 0.
    EXPECT_EQ(node->getSkeletonData()->getScale(), 0.0f);
    EXPECT_EQ(eval("tolua.type(n)"), "sp.SkeletonAnimation");

    run("n = sp.SkeletonAnimation:create(dir .. 'missing.json', dir .. 'hero.atlas', 2)");
    const std::vector<std::string> lines = log.lines();
    node = globalNode(L);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getSkeletonData(), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("missing.json"), std::string::npos);
    // A node without skeleton data still returns itself from setAnimation, but no entry is set on
    // track 0.
    EXPECT_EQ(eval("n:setAnimation(0, 'walk', true) == n"), "true");
    EXPECT_EQ(node->getCurrent(0), nullptr);
}

TEST_F(SpineTest, BlendFunctionTakesTwoNumbersOrATable) {
    makeHero();
    spine::SkeletonAnimation* node = globalNode(L);
    ASSERT_NE(node, nullptr);
    run("n:setBlendFunc(770, 771)");
    EXPECT_EQ(node->getBlendFunc().src, 770u);
    EXPECT_EQ(node->getBlendFunc().dst, 771u);
    // The table form is read through its src and dst fields and checked back through the Lua
    // getter.
    run("n:setBlendFunc({src = 1, dst = 0})");
    EXPECT_EQ(eval("n:getBlendFunc().src .. ',' .. n:getBlendFunc().dst"), "1,0");
}
