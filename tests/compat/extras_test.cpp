// The CCArray extras reach only tables registered under the bare names; with such tables they convert arrays.
#include "CompatFixture.h"

#include "cocos2d/Compat.h"

#include "2d/Menu.h"

namespace {

// Each name gets a fresh table, stored both in the registry under the bare name and as the global
// Old<name>. registerDeprecatedManualMethods then installs the extras into those tables, which is
// why the tables are created first.
class CompatExtrasTest : public CompatTest {
protected:
    void SetUp() override {
        CompatTest::SetUp();
        for (const char* name : {"Sequence", "Menu", "LayerMultiplex"}) {
            // The table is pushed twice so that one copy goes to the registry and the other to the
            // global.
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, LUA_REGISTRYINDEX, name);
            lua_setglobal(L, (std::string("Old") + name).c_str());
        }
        manual::registerDeprecatedManualMethods(L);
    }

    void TearDown() override {
        // Clearing the registry entries and the Old globals leaves nothing behind for the next
        // test's setup.
        for (const char* name : {"Sequence", "Menu", "LayerMultiplex"}) {
            lua_pushnil(L);
            lua_setfield(L, LUA_REGISTRYINDEX, name);
        }
        run("OldSequence, OldMenu, OldLayerMultiplex, m = nil, nil, nil, nil");
        CompatTest::TearDown();
    }
};

TEST_F(CompatTest, ExtrasAreNotInstalledWithoutBareNamedTables) {
    // In the plain fixture, no bare-named Menu table is in the registry, yet tolua.cast is still
    // present.
    EXPECT_EQ(eval("debug.getregistry == nil or debug.getregistry().Menu == nil"), "true");
    EXPECT_EQ(eval("type(tolua.cast)"), "function");
}

TEST_F(CompatExtrasTest, MenuFromArrayTakesOnlyItemsAndAlignsByNumbers) {
    run(R"(a = CCArray:create()
           a:addObject(cc.MenuItem:create()); a:addObject(n1); a:addObject(cc.MenuItem:create())
           m = OldMenu.createWithArray(OldMenu, a))");
    EXPECT_EQ(eval("tolua.type(m)"), "cc.Menu");
    // n1 is skipped, so the menu gets 2 children, and an empty array gives nil instead of an empty
    // menu.
    EXPECT_EQ(eval("m:getChildrenCount()"), "2");
    EXPECT_EQ(eval("OldMenu.createWithArray(OldMenu, CCArray:create())"), "nil");

    run("b = CCArray:create(); b:addObject(CCString:create('2')); b:addObject(n1); "
        "b:addObject(CCString:create('1'))");
    // The numbers are read from the CCString elements, and n1 is skipped, so the layout has 2
    // columns with "2" first.
    run("OldMenu.alignItemsInColumnsWithArray(m, b)");
    cocos2d::Menu* menu = nullptr;
    lua_getglobal(L, "m");
    // The Menu object is fetched from the Lua global so that its stored column layout can be
    // inspected.
    ASSERT_TRUE(luaToObject(L, -1, "cc.Menu", &menu));
    lua_pop(L, 1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getColumnsLayout().size(), 2u);
    EXPECT_EQ(menu->getColumnsLayout()[0].asString(), "2");

    EXPECT_NE(errorOf("OldMenu.alignItemsInRowsWithArray(nil, b)")
                  .find("invalid 'self' in function 'alignItemsInRowsWithArray'"),
              std::string::npos);
    // A number where the array belongs is rejected with the generic error text.
    EXPECT_NE(errorOf("OldMenu.alignItemsInRowsWithArray(m, 5)")
                  .find("error in function 'alignItemsInRowsWithArray'."),
              std::string::npos);
}

// tolua_isusertype lets nil through without filling the error record: the message must still name the
// argument, from a record that was written.
TEST_F(CompatExtrasTest, NilWhereAnObjectIsExpectedNamesTheArgument) {
    run("m = OldMenu.createWithArray(OldMenu, CCArray:createWithObject(cc.MenuItem:create()))");
    struct Case {
        const char* code;
        const char* function;
        int argument;
        const char* expected;
    } cases[] = {
        {"OldMenu.createWithArray(OldMenu, nil)", "createWithArray", 2, "CCArray"},
        {"OldLayerMultiplex.createWithArray(OldLayerMultiplex, nil)", "createWithArray", 2, "CCArray"},
        {"OldMenu.alignItemsInRowsWithArray(m, nil)", "alignItemsInRowsWithArray", 2, "CCArray"},
        {"OldMenu.alignItemsInColumnsWithArray(m, nil)", "alignItemsInColumnsWithArray", 2, "CCArray"},
        {"OldSequence.createWithTwoActions(OldSequence, cc.DelayTime:create(1), nil)", "createWithTwoActions",
         3, "cc.FiniteTimeAction"},
    };
    for (const auto& c : cases) {
        // The expected text is built from the function name, the argument number and the expected
        // type.
        const std::string expected = std::string("error in function '") + c.function + "'.\n     argument #" +
                                     std::to_string(c.argument) + " is 'nil'; '" + c.expected + "' expected.";
        EXPECT_NE(errorOf(c.code).find(expected), std::string::npos) << c.code << "\n" << errorOf(c.code);
    }
}

TEST_F(CompatExtrasTest, SequenceFromArrayOrTwoActionsAndFallBackToTheCoreCreate) {
    run("a = CCArray:create(); a:addObject(cc.DelayTime:create(1)); a:addObject(cc.DelayTime:create(2))");
    // create accepts an array of actions. Given two actions directly, it falls back to the core
    // create and still yields a cc.Sequence.
    EXPECT_EQ(eval("tolua.type(OldSequence.create(OldSequence, a))"), "cc.Sequence");
    EXPECT_EQ(eval("tolua.type(OldSequence.createWithTwoActions(OldSequence, a:objectAtIndex(0), "
                   "a:objectAtIndex(1)))"),
              "cc.Sequence");
    EXPECT_EQ(
        eval("tolua.type(OldSequence.create(OldSequence, cc.DelayTime:create(1), cc.DelayTime:create(1)))"),
        "cc.Sequence");
    // Nodes are not finite-time actions, so createWithTwoActions rejects them.
    EXPECT_NE(errorOf("OldSequence.createWithTwoActions(OldSequence, n1, n2)")
                  .find("error in function 'createWithTwoActions'."),
              std::string::npos);
}

TEST_F(CompatExtrasTest, LayerMultiplexFromArrayOfLayers) {
    // n1 sits between two layers. The extra keeps only layers, and an empty array gives nil.
    run("a = CCArray:create(); a:addObject(cc.Layer:create()); a:addObject(n1); "
        "a:addObject(cc.Layer:create())");
    EXPECT_EQ(eval("tolua.type(OldLayerMultiplex.createWithArray(OldLayerMultiplex, a))"),
              "cc.LayerMultiplex");
    EXPECT_EQ(eval("OldLayerMultiplex.createWithArray(OldLayerMultiplex, CCArray:create())"), "nil");
}

}  // namespace
