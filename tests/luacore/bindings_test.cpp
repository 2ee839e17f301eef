// The generated-binding stand-in as scripts use it: class tables, plain methods, errors and the scheduler.
#include "LuaTestFixture.h"
#include "ScriptFolder.h"

#include "LuaTypeNames.h"
#include "TestHooks.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "platform/FileUtils.h"

using namespace cocos2d;

// Each row is run as Lua and compared as text; an `==` row passes only when the method reached
// through the class's base chain is the very function stored on cc.Node.
TEST_F(LuaTest, ClassTablesFollowTheirBaseChains) {
    struct Case {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"tolua.type(cc.Director:getInstance())", "cc.Director"},
        {"tolua.type(cc.Director:getInstance():getScheduler())", "cc.Scheduler"},
        {"tolua.type(cc.Scene:create())", "cc.Scene"},
        {"cc.Scene:create().addChild == cc.Node.addChild", "true"},  // inherited through the metatable chain
        {"cc.MenuItem:create().getTag == cc.Node.getTag", "true"},
        {"cc.TableView ~= nil and ccs.Armature ~= nil", "true"},
        {"tolua.type(cc.FileUtils:getInstance())", "cc.FileUtils"},
    };
    // Streaming the expression names the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
    // Two name tables agree on the Lua name: one is keyed by the short class name, the other by
    // the typeid name of the C++ class.
    EXPECT_EQ(luaTypeCasts["Node"], "cc.Node");
    EXPECT_EQ(luaTypeNames[typeid(Node).name()], "cc.Node");
}

TEST_F(LuaTest, NodeMethodsFromScripts) {
    run(R"(
        local parent = cc.Node:create()
        local child = cc.Node:create()
        child:setName('hero')
        child:setTag(12)
        parent:addChild(child, 3)
        found = parent:getChildByName('hero')
        same = found == child
        tag = found:getTag()
        count = parent:getChildrenCount()
        child:removeFromParent()
        after = parent:getChildrenCount()
        missing = parent:getChildByName('nobody')
    )");
    // `found == child` is true, so looking a child up by name gives back the same object rather
    // than a wrapper that compares unequal.
    EXPECT_EQ(eval("same"), "true");
    EXPECT_EQ(eval("tag"), "12");
    EXPECT_EQ(eval("count .. '/' .. after"), "1/0");
    EXPECT_EQ(eval("missing"), "nil");
    // The arity message ends in a newline; here only containment is checked.
    EXPECT_NE(eval("select(2, pcall(function() return cc.Node:create():setTag() end))")
                  .find("cc.Node:setTag has wrong number of arguments: 0, was expecting 1\n"),
              std::string::npos);
    // A string where a node is expected is refused, and the message names the binding function.
    EXPECT_NE(eval("select(2, pcall(function() return cc.Node:create():addChild('x') end))")
                  .find("invalid arguments in function 'lua_cocos2dx_Node_addChild'"),
              std::string::npos);
    // A FileUtils object passed as self to a Node method is refused instead of being treated as a
    // Node.
    EXPECT_NE(eval("select(2, pcall(function() return cc.Node.getTag(cc.FileUtils:getInstance()) end))")
                  .find("invalid 'self'"),
              std::string::npos);
    // Drains the autorelease pool so the nodes made by create() are released before the next test.
    cocos2d::PoolManager::getInstance()->drain();
}

TEST_F(LuaTest, ScriptScheduledFunctionsFireEachFrameUntilUnscheduled) {
    run(R"(
        ticks = 0
        local scheduler = cc.Director:getInstance():getScheduler()
        entry = scheduler:scheduleScriptFunc(function(dt) ticks = ticks + 1 last = dt end, 0, false)
    )");
    // The scheduler hands back a nonzero entry id, and that id is what unscheduleScriptEntry
    // takes.
    EXPECT_NE(eval("entry"), "0");
    // With an interval of 0 the function runs once a frame, so three frames give three ticks.
    testhooks::runFrames(3);
    EXPECT_EQ(eval("ticks"), "3");
    run("cc.Director:getInstance():getScheduler():unscheduleScriptEntry(entry)");
    // Two more frames after unscheduling leave the count at 3.
    testhooks::runFrames(2);
    EXPECT_EQ(eval("ticks"), "3");
}

TEST_F(LuaTest, FileUtilsFromScripts) {
    std::string writable = eval("cc.FileUtils:getInstance():getWritablePath()");
    EXPECT_EQ(writable, FileUtils::getInstance()->getWritablePath());
    EXPECT_EQ(eval("cc.FileUtils:getInstance():isFileExist('no/such/file.lua')"), "false");
    // A missing file gives an empty full path, not the name back.
    EXPECT_EQ(eval("cc.FileUtils:getInstance():fullPathForFilename('no/such/file.lua')"), "");
}

TEST_F(LuaTest, SearchPathsSetFromScriptsAreTheOnesFilesAreFoundIn) {
    ScriptFolder files("searchpaths");  // puts the old paths back when the test ends
    files.write("only/here.lua", "return 1");
    // The folder path reaches the script as the global `folder`.
    lua_pushstring(L, files.path("only").c_str());
    lua_setglobal(L, "folder");
    run(R"(
        utils = cc.FileUtils:getInstance()
        utils:setSearchPaths({folder, {}, true, 'sub\\dir'})
        paths = utils:getSearchPaths()
    )");
    EXPECT_EQ(eval("#paths"), "2") << "entries that are no text are left out";
    EXPECT_EQ(eval("paths[1]"), files.path("only") + "/");
    // The Lua text 'sub\\dir' is sub\dir. It comes back with a forward slash, a trailing slash and
    // the default resource root in front, while the absolute folder only gains its trailing slash.
    EXPECT_EQ(eval("paths[2]"), FileUtils::getInstance()->getDefaultResourceRootPath() + "sub/dir/");
    EXPECT_EQ(eval("utils:fullPathForFilename('here.lua')"), files.path("only/here.lua"));
    // A single string where a table of paths is expected is refused outright.
    EXPECT_EQ(eval("select(2, pcall(utils.setSearchPaths, utils, 'only'))"),
              "invalid arguments in function 'lua_cocos2dx_FileUtils_setSearchPaths'");
    EXPECT_EQ(eval("select(2, pcall(utils.getSearchPaths, utils, 1))"),
              "cc.FileUtils:getSearchPaths has wrong number of arguments: 1, was expecting 0\n");
    // Drops the globals so the script no longer holds the FileUtils object or the folder path.
    run("utils, paths, folder = nil");
}
