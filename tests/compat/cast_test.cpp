// tolua.cast with short, old and full class names; unknown or unrelated classes give nil.
#include "CompatFixture.h"

#include "cocos2d/Compat.h"

namespace {

TEST(CompatCastNames, ShortAndOldNamesMapToLuaClasses) {
    // This entry supplies the short name "Node". The other short names resolve without the map.
    luaTypeCasts["Node"] = "cc.Node";
    struct Case {
        const char* name;
        const char* target;
    };
    // "CCNode" maps to the cc. name, "CCArray" and "CCStringMap" keep their names, and an unknown
    // name, a bare "CC" or an empty name gives an empty target.
    const Case cases[] = {
        {"Node", "cc.Node"},
        {"CCNode", "cc.Node"},
        {"cc.Node", "cc.Node"},
        {"CCArray", "CCArray"},
        {"CCStringMap", "CCStringMap"},
        {"CCNoSuchClass", ""},
        {"CC", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manual::compatCastTarget(c.name), c.target) << c.name;
}

TEST_F(CompatTest, CastKeepsTheBoxAndRefusesUnknownOrUnrelatedClasses) {
    run("a = CCArray:create()");
    struct Case {
        const char* code;
        const char* result;
    };
    // A successful cast returns the same userdata, and tolua.type still reports the most derived
    // class, cc.Scene. An unknown class, a class unrelated to the object, or a bad argument gives
    // nil.
    const Case cases[] = {
        {"tolua.cast(scene, 'Node') == scene", "true"},
        {"tolua.type(tolua.cast(scene, 'CCNode'))", "cc.Scene"},
        {"tolua.cast(scene, 'cc.Node') == scene", "true"},
        {"tolua.cast(a, 'CCArray') == a", "true"},
        {"tolua.cast(n1, 'NoSuchClass')", "nil"},
        {"tolua.cast(n1, 'CCNoSuchClass')", "nil"},
        {"tolua.cast(nil, 'cc.Node')", "nil"},
        {"tolua.cast(n1)", "nil"},
        {"tolua.cast(n1, {})", "nil"},
        {"tolua.cast(5, 'cc.Node')", "nil"},
        {"tolua.cast(a, 'cc.Node')", "nil"},
        {"tolua.cast(n1, 'CCArray')", "nil"},
        {"tolua.cast(CCString:create('x'), 'CCArray')", "nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.code), c.result) << c.code;
}

TEST_F(CompatTest, CastToADerivedClassGivesTheSameObjectItsClass) {
    // The string comes out of the array as a stored object, and casting it reaches CCString
    // methods such as intValue.
    run("b = CCArray:create(); b:addObject(CCString:create('7')); s = b:objectAtIndex(0)");
    EXPECT_EQ(eval("tolua.type(tolua.cast(s, 'CCString'))"), "CCString");
    EXPECT_EQ(eval("tolua.cast(s, 'CCString'):intValue()"), "7");
    EXPECT_EQ(eval("tolua.cast(s, 'CCString') == s"), "true");
    // Clears the global so the string is not held past the test.
    run("s = nil");
}

}  // namespace
