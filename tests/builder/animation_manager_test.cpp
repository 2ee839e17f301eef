// Builder sequences: timed callbacks run the call-func actions scripts register under their names, replaced
// or removed entries, a callback that drops the document, and builder files that give no node.
#include "BuilderFixture.h"

#include "cocosbuilder/CCBReader.h"

using namespace cocos2d;

// Each test here starts with `manager` bound to the reader's animation manager and with both the
// document and the proxy parented to the scene. It ends by clearing `manager` before the base
// teardown runs.
class BuilderSequenceTest : public BuilderTest {
protected:
    void SetUp() override {
        // The base setup runs first because the script below reads the `reader`, `shop` and
        // `proxy` globals.
        BuilderTest::SetUp();
        // The document and the proxy stay alive through the frames only in the scene.
        run("manager = reader:getAnimationManager(); scene:addChild(shop); scene:addChild(proxy)");
    }

    void TearDown() override {
        // The Lua global is cleared while the Lua state that holds it is still running, ahead of
        // the base teardown.
        run("manager = nil");
        BuilderTest::TearDown();
    }

    // Starts the auto-play sequence with a zero tween, then advances 12 frames of 0.05 s, 0.6 s in
    // all. It returns whatever the callbacks logged in that time.
    std::string playIntro() {
        run("manager:runAnimationsForSequenceIdTweenDuration(manager:getAutoPlaySequenceId(), 0)");
        testhooks::runFrames(12, 0.05f);
        return takeLog();
    }
};

TEST_F(BuilderSequenceTest, TimedCallbacksRunTheActionsRegisteredUnderTheirNames) {
    // Callbacks are listed as index:name, and those same strings are the keys
    // setCallFuncForLuaCallbackNamed takes below.
    EXPECT_EQ(eval("table.concat(manager:getKeyframeCallbacks(), ',')"), "1:onFlash,2:onShine");
    EXPECT_EQ(eval("manager:getAutoPlaySequenceId()"), "0");
    // This is the baseline count of Lua function references, so the later checks measure only what
    // this test adds.
    const int before = referencedFunctions();
    // The second registration under '2:onShine' replaces the one logging 'old', so only 'shine'
    // should appear when the sequence plays.
    run(R"(
        manager:setCallFuncForLuaCallbackNamed(cc.CallFunc:create(function(node)
            log[#log + 1] = 'flash:' .. node:getName()
        end), '1:onFlash')
        manager:setCallFuncForLuaCallbackNamed(cc.CallFunc:create(function() log[#log + 1] = 'old' end), '2:onShine')
        manager:setCallFuncForLuaCallbackNamed(cc.CallFunc:create(function() log[#log + 1] = 'shine' end), '2:onShine')
    )");
    // Anything that is not a CallFunc is refused, and select('#') shows that the call returned no
    // values at all.
    EXPECT_EQ(eval("select('#', manager:setCallFuncForLuaCallbackNamed(cc.Node:create(), '2:onShine'))"),
              "0");
    // Draining the pool releases the replaced action. That leaves before + 2: one function for
    // onFlash and one for the latest onShine.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before + 2) << "the replaced action went with its function";

    run("manager:runAnimationsForSequenceNamed('intro')");
    EXPECT_EQ(eval("manager:getRunningSequenceName()"), "intro");
    // 12 frames of 0.05 s carry the intro past both keyframe callbacks. The flash callback logs
    // the name of the node it runs on, here the document root `shop`.
    testhooks::runFrames(12, 0.05f);
    EXPECT_EQ(takeLog(), "flash:shop,shine");
    // Once the sequence has finished, no running sequence name is reported.
    EXPECT_EQ(eval("manager:getRunningSequenceName()"), "");

    // Removed: the flash is skipped; an unknown sequence plays nothing.
    run("manager:setCallFuncForLuaCallbackNamed(nil, '1:onFlash')");
    // With '1:onFlash' removed, playing the intro logs only the shine.
    EXPECT_EQ(playIntro(), "shine");
    run("manager:runAnimationsForSequenceNamed('outro')");
    // The logged message names the sequence that could not be found.
    EXPECT_NE(logs.last().find("no sequence 'outro'"), std::string::npos);
    EXPECT_EQ(eval("manager:getRunningSequenceName()"), "");
    testhooks::drainPool();
    // Only the onShine function is still referenced after the nil removal and the drain, hence
    // before + 1.
    EXPECT_EQ(referencedFunctions(), before + 1);
}

// The flash callback detaches its node and clears both `shop` and `manager` while the sequence is
// still playing. The expected log shows the later shine callback never runs.
TEST_F(BuilderSequenceTest, ACallbackMayDropTheDocumentItPlaysOn) {
    run(R"(
        manager:setCallFuncForLuaCallbackNamed(cc.CallFunc:create(function(node)
            node:removeFromParent()
            shop = nil
            manager = nil
            log[#log + 1] = 'dropped'
        end), '1:onFlash')
        manager:setCallFuncForLuaCallbackNamed(cc.CallFunc:create(function() log[#log + 1] = 'shine' end), '2:onShine')
    )");
    EXPECT_EQ(playIntro(), "dropped");
}

TEST_F(BuilderTest, BuilderFilesThatAreNoDocumentGiveNoNodeAndSayWhy) {
    // Each pass wraps the node in a parent's children list. 64 passes give 65 nested nodes under
    // the root, one more than the limit the reason names.
    std::string deep = R"({"class": "Node"})";
    for (int i = 0; i < 64; ++i)
        deep = R"({"children": [)" + deep + "]}";
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"missing.ccbi", "", "no such file"},
        {"binary.ccbi", std::string("ibcc\0\x05", 6), "binary files are not read"},
        {"noroot.json", R"({"controller": "x"})", "no \"root\" node"},
        {"rootcall.json", R"({"root": {"callback": {"name": "a", "target": "owner"}}})",
         "root node takes no"},
        {"target.json", R"({"root": {"children": [{"callback": {"name": "a", "target": "friend"}}]}})",
         "\"callback\" needs"},
        {"events.json",
         R"({"root": {"children": [{"callback": {"name": "a", "target": "owner", "controlEvents": 512}}]}})",
         "\"controlEvents\""},
        {"late.json",
         R"({"root": {}, "sequences": [{"name": "s", "duration": 1, "callbacks": [
            {"time": 2, "name": "a", "target": "owner"}]}]})",
         "within the duration"},
        {"autoplay.json", R"({"root": {}, "autoPlay": "s"})", "\"autoPlay\" names no sequence"},
        {"sequences.json", R"({"root": {}, "sequences": {}})", "\"sequences\" is no list"},
        {"position.json", R"({"root": {"position": {"x": null}}})", "\"position\""},
        {"deep.json", R"({"root": )" + deep + "}", "deeper than 64"},
        {"class.json", R"({"root": {"class": "Armature"}})", "unknown class 'Armature'"},
    };
    // One reader is reused for every case. It is created with new and released after the loop.
    auto* reader = new cocosbuilder::CCBReader(nullptr);
    for (const auto& c : cases) {
        // Empty content means nothing is written, so missing.ccbi stays absent and exercises the
        // no-such-file path.
        if (!c.content.empty()) write(c.name, c.content);
        // Clearing the log makes logs.last() the message from this case alone.
        logs.clear();
        // Every malformed file yields a null node rather than a partial tree.
        EXPECT_EQ(reader->readNodeGraphFromFile(dir + c.name), nullptr) << c.name;
        // The message must name the full path as well as the reason.
        EXPECT_NE(logs.last().find(dir + c.name), std::string::npos) << c.name << ": " << logs.last();
        EXPECT_NE(logs.last().find(c.reason), std::string::npos) << c.name << ": " << logs.last();
    }
    // This balances the `new` above.
    reader->release();
}
