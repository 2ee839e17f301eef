// CCArray: creation, element access and reference counts, bounds and nil arguments, errors.
#include "CompatFixture.h"

#include "base/CCArray.h"
#include "base/CCString.h"
#include "base/AutoreleasePool.h"

#include <fstream>

namespace {

TEST_F(CompatTest, ArrayHoldsNodesAsTheirOwnClassAndRetainsThem) {
    // references(i) reads the count of n1, n2 and n3 for i = 0, 1 and 2.
    int before = references(0);
    run("a = CCArray:create(); a:addObject(n1); a:addObject(n2)");
    // Adding n1 raises its count by one. n2 is not measured here.
    EXPECT_EQ(references(0), before + 1);
    EXPECT_EQ(eval("a:count()"), "2");
    EXPECT_EQ(eval("a:objectAtIndex(0) == n1"), "true");
    // Elements come back typed as their own class, cc.Node, while the container reports itself as
    // CCArray.
    EXPECT_EQ(eval("tolua.type(a:objectAtIndex(0))"), "cc.Node");
    EXPECT_EQ(eval("tolua.type(a)"), "CCArray");
    // Indices are zero-based, and an absent or nil object gives -1.
    EXPECT_EQ(eval("a:indexOfObject(n2)"), "1");
    EXPECT_EQ(eval("a:indexOfObject(n3)"), "-1");
    EXPECT_EQ(eval("a:indexOfObject(nil)"), "-1");
    EXPECT_EQ(eval("a:containsObject(n2) and not a:containsObject(n3)"), "true");
    EXPECT_EQ(eval("a:lastObject() == n2"), "true");
    EXPECT_EQ(eval("(function(o) return o == n1 or o == n2 end)(a:randomObject())"), "true");
    // An empty array gives nil for its last object.
    EXPECT_EQ(eval("CCArray:create():lastObject()"), "nil");

    // Release defaults to true: the array's reference goes with the element.
    run("a:removeObject(n1)");
    EXPECT_EQ(references(0), before);
    EXPECT_EQ(eval("order(a)"), "n2");

    // Without release the array's reference passes to the caller.
    int second = references(1);
    run("a:removeObject(n2, false)");
    // The count is unchanged after removal, because the reference now belongs to the caller. The
    // manual release below gives it back.
    EXPECT_EQ(references(1), second);
    nodes[1]->release();
}

TEST_F(CompatTest, ArrayOperationsKeepOrderAndReferences) {
    struct Case {
        const char* code;
        const char* order;
    };
    // Each case starts from [n1, n2]. insertObject at index 2, equal to the count, appends.
    // addObjectsFromArray(a) with itself doubles the list.
    const Case cases[] = {
        {"a:insertObject(n3, 0)", "n3,n1,n2"},
        {"a:insertObject(n3, 2)", "n1,n2,n3"},
        {"a:exchangeObject(n1, n2)", "n2,n1"},
        {"a:exchangeObjectAtIndex(0, 1)", "n2,n1"},
        {"a:reverseObjects()", "n2,n1"},
        {"a:replaceObjectAtIndex(0, n3)", "n3,n2"},
        {"a:removeObjectAtIndex(0)", "n2"},
        {"a:fastRemoveObjectAtIndex(0)", "n2"},
        {"a:fastRemoveObject(n2)", "n1"},
        {"a:removeLastObject()", "n1"},
        // An explicit nil is an absent argument: the object is released as by default.
        {"a:removeLastObject(nil)", "n1"},
        {"a:removeObject(n1, nil)", "n2"},
        {"a:removeObjectAtIndex(0, nil)", "n2"},
        {"a:replaceObjectAtIndex(0, n3, nil)", "n3,n2"},
        {"a:removeAllObjects()", ""},
        {"a:addObjectsFromArray(a)", "n1,n2,n1,n2"},
        {"b = CCArray:createWithObject(n2); a:removeObjectsInArray(b)", "n1"},
        {"a = CCArray:createWithArray(a); a:addObject(n3)", "n1,n2,n3"},
        {"a:reduceMemoryFootprint()", "n1,n2"},
    };
    // These are the counts every case must return to once its arrays are gone.
    int base[3] = {references(0), references(1), references(2)};
    for (const Case& c : cases) {
        run("a = CCArray:create(); a:addObject(n1); a:addObject(n2)");
        run(c.code);
        EXPECT_EQ(eval("order(a)"), c.order) << c.code;
        // The arrays are emptied and their Lua names cleared, and the drain frees the autoreleased
        // arrays such as `b` and the copy. Only then can a leaked reference show up.
        run("a:removeAllObjects(); a, b = nil, nil");
        cocos2d::PoolManager::getInstance()->drain();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(references(i), base[i]) << c.code << " leaves a reference on n" << i + 1;
    }
}

TEST_F(CompatTest, ArrayIgnoresBadIndicesNilObjectsAndAbsentObjects) {
    run("a = CCArray:create(); a:addObject(n1); a:addObject(n2)");
    // Out-of-range, negative, NaN and 2^32 indices all read as nil instead of raising an error.
    const char* outside[] = {"a:objectAtIndex(2)", "a:objectAtIndex(-1)", "a:objectAtIndex(0/0)",
                             "a:objectAtIndex(2^32)"};
    for (const char* code : outside)
        EXPECT_EQ(eval(code), "nil") << code;

    // Insertion accepts an index up to the count (2 here) but not 3. Every other entry names a bad
    // index, a nil, or an object the array does not hold.
    const char* ignored[] = {
        "a:insertObject(n3, 3)",
        "a:insertObject(n3, -1)",
        "a:insertObject(nil, 0)",
        "a:addObject(nil)",
        "a:removeObjectAtIndex(2)",
        "a:removeObjectAtIndex(-1)",
        "a:fastRemoveObjectAtIndex(1e300)",
        "a:exchangeObjectAtIndex(0, 2)",
        "a:exchangeObject(n1, n3)",
        "a:exchangeObject(nil, n2)",
        "a:replaceObjectAtIndex(2, n3)",
        "a:replaceObjectAtIndex(0, nil)",
        "a:removeObject(nil)",
        "a:fastRemoveObject(n3)",
        "a:removeObjectsInArray(nil)",
        "a:addObjectsFromArray(nil)",
    };
    int base[3] = {references(0), references(1), references(2)};
    for (const char* code : ignored) {
        run(code);
        // Each ignored call must leave both the order and every reference count untouched.
        EXPECT_EQ(eval("order(a)"), "n1,n2") << code;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(references(i), base[i]) << code;
    }
}

TEST_F(CompatTest, ArrayCreatorsRefuseNothingAndCapHugeCapacities) {
    EXPECT_EQ(eval("CCArray:createWithObject(nil)"), "nil");
    EXPECT_EQ(eval("CCArray:createWithObject(n1):count()"), "1");
    EXPECT_EQ(eval("CCArray:createWithArray(nil):count()"), "0");
    // A capacity of 1e12 is capped at no more than 2^20. NaN gives a capacity of 0, and a negative
    // capacity gives an empty array.
    EXPECT_EQ(eval("CCArray:createWithCapacity(1e12):capacity() <= 2^20"), "true");
    EXPECT_EQ(eval("CCArray:createWithCapacity(0/0):capacity()"), "0");
    EXPECT_EQ(eval("CCArray:createWithCapacity(-5):count()"), "0");
    EXPECT_EQ(eval("CCArray:createWithCapacity(8):capacity() >= 8"), "true");
    // A missing file or a nil path gives nil instead of an empty array.
    EXPECT_EQ(eval("CCArray:createWithContentsOfFile('/nonexistent/list.plist')"), "nil");
    EXPECT_EQ(eval("CCArray:createWithContentsOfFile(nil)"), "nil");
    run("a = CCArray:create(); a:addObject(n1); b = CCArray:createWithArray(a)");
    EXPECT_EQ(eval("a:isEqualToArray(b)"), "true");
    run("b:addObject(n2)");
    // Adding n2 to the copy makes it differ from the original, which shows the copy is a separate
    // array.
    EXPECT_EQ(eval("a:isEqualToArray(b)"), "false");
    EXPECT_EQ(eval("a:isEqualToArray(nil)"), "false");
}

TEST_F(CompatTest, ArrayReadsAPropertyListFile) {
    std::string path = std::string(HALVORA_BINARY_DIR) + "/compat_array.plist";
    // The file holds a two-string array, so index 1 is "two".
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><string>one</string><string>two</string></array></plist>
)";
    run("a = CCArray:createWithContentsOfFile('" + path + "')");
    EXPECT_EQ(eval("a:count()"), "2");
    // The element is cast to CCString to reach getCString.
    EXPECT_EQ(eval("tolua.cast(a:objectAtIndex(1), 'CCString'):getCString()"), "two");
}

TEST_F(CompatTest, ArrayRefusesWrongArgumentsAndDeadReceivers) {
    run("a = CCArray:create()");
    struct Case {
        const char* code;
        const char* message;
    };
    // A receiver of the wrong class reports "error in function", while a nil receiver reports
    // "invalid 'self'".
    const Case cases[] = {
        {"a:addObject(1)", "error in function 'addObject'."},
        {"a:addObject(n1, n2)", "error in function 'addObject'."},
        {"a:addObject(CCArray:create())", "error in function 'addObject'."},
        {"a:objectAtIndex('x')", "error in function 'objectAtIndex'."},
        {"a:removeObject(n1, 3)", "error in function 'removeObject'."},
        {"CCArray.create(a)", "error in function 'create'."},
        {"CCArray:createWithCapacity()", "error in function 'createWithCapacity'."},
        {"CCArray.count(n1)", "error in function 'count'."},
        {"CCArray.count(nil)", "invalid 'self' in function 'count'"},
    };
    for (const Case& c : cases)
        EXPECT_NE(errorOf(c.code).find(c.message), std::string::npos) << c.code << ": " << errorOf(c.code);

    // The array dies with the pool; its box stays behind in Lua but holds nothing.
    cocos2d::PoolManager::getInstance()->drain();
    // After the drain the userdata still exists in Lua, but calls on it are rejected as invalid
    // self.
    EXPECT_NE(errorOf("a:count()").find("invalid 'self' in function 'count'"), std::string::npos);
}

}  // namespace
