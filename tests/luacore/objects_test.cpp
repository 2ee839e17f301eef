// Engine objects in Lua: identity, detachment on destruction, script fields, restarts and reference ids.
#include "LuaObjectConversions.h"
#include "LuaTestFixture.h"

#include "2d/Node.h"
#include "2d/Scene.h"

using namespace cocos2d;

namespace {
// A node that lives until the test lets it go.
Node* keptNode() {
    Node* n = Node::create();
    n->retain();
    return n;
}
}  // namespace

TEST_F(LuaTest, SameObjectGivesTheSameUserdata) {
    Node* node = keptNode();
    objectToLua(L, "cc.Node", node);
    objectToLua(L, "cc.Node", node);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    EXPECT_EQ(node->_luaID, static_cast<int>(node->_ID));
    lua_pop(L, 2);
    node->release();
}

TEST_F(LuaTest, RunTimeClassDecidesTheLuaClass) {
    Scene* scene = Scene::create();
    objectToLua(L, "cc.Node", scene);
    lua_setglobal(L, "s");
    EXPECT_EQ(eval("tolua.type(s)"), "cc.Scene");
    objectToLua(L, "cc.Node", static_cast<Node*>(nullptr));
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    // A name the state does not know pushes nil instead of crashing tolua++.
    Node* node = keptNode();
    EXPECT_EQ(toluafix_push_object(L, static_cast<int>(node->_ID), &node->_luaID, node, "cc.NoSuchClass"),
              -1);
    EXPECT_TRUE(lua_isnil(L, -1));
    EXPECT_EQ(node->_luaID, 0);
    lua_pop(L, 1);
    node->release();
}

// A known box already of the class is pushed as it is; under another class the push goes the whole way, where
// tolua++ moves the box to a more derived class and keeps it for a base class.
TEST_F(LuaTest, PushUnderAnotherClassTakesTheFullPath) {
    Node* node = keptNode();
    const int id = static_cast<int>(node->_ID);
    struct Case {
        const char* type;
        const char* classAfter;
    } cases[] = {
        {"cc.Node", "cc.Node"},  {"cc.Node", "cc.Node"},   {"cc.Scene", "cc.Scene"},
        {"cc.Node", "cc.Scene"}, {"cc.Scene", "cc.Scene"},
    };
    toluafix_push_object(L, id, &node->_luaID, node, cases[0].type);
    lua_setglobal(L, "first");
    for (const Case& c : cases) {
        EXPECT_EQ(toluafix_push_object(L, id, &node->_luaID, node, c.type), 0);
        lua_setglobal(L, "n");
        EXPECT_EQ(eval("tolua.type(n)"), c.classAfter) << c.type;
        EXPECT_EQ(eval("rawequal(n, first)"), "true") << c.type;
    }
    node->release();
}

// The class of a run-time type is looked up through a memo, which must follow every change of the map.
TEST_F(LuaTest, TypeNameLookupsFollowEveryChangeOfTheMap) {
    struct Unmapped {
        virtual ~Unmapped() = default;
    } object;
    const std::string rtti = typeid(object).name();
    EXPECT_STREQ(luaTypeNameOf(&object, "cc.Node"), "cc.Node");
    std::string& entry = luaTypeNames[rtti];
    EXPECT_STREQ(luaTypeNameOf(&object, "cc.Node"), "") << "an entry made empty is an entry";
    entry = "cc.Scene";
    EXPECT_STREQ(luaTypeNameOf(&object, "cc.Node"), "cc.Scene");
    entry = "cc.Layer, whose text no longer fits where the first one lay";
    EXPECT_STREQ(luaTypeNameOf(&object, "cc.Node"), entry.c_str());
    luaTypeNames.clear();
    EXPECT_STREQ(luaTypeNameOf(&object, "cc.Node"), "cc.Node");
    restartLua();  // the registrations fill the map again for the other tests
    EXPECT_STREQ(luaTypeNameOf(static_cast<Node*>(Scene::create()), "cc.Node"), "cc.Scene");
}

TEST_F(LuaTest, DestroyedObjectLeavesADeadBoxWhoseMethodsRaise) {
    Node* node = keptNode();
    node->setTag(5);
    objectToLua(L, "cc.Node", node);
    lua_setglobal(L, "n");
    int id = node->_luaID;
    EXPECT_EQ(eval("n:getTag()"), "5");
    node->release();
    cocos2d::PoolManager::getInstance()->drain();
    run("ok, err = pcall(function() return n:getTag() end)");
    EXPECT_EQ(eval("ok"), "false");
    EXPECT_NE(eval("err").find("invalid 'self' in function 'lua_cocos2dx_Node_getTag'"), std::string::npos);
    toluafix_push_mapping(L, TOLUA_REFID_PTR_MAPPING);
    lua_rawgeti(L, -1, id);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 2);
    // The dead box also takes no part in method calls that take nodes.
    Node* parent = keptNode();
    objectToLua(L, "cc.Node", parent);
    lua_setglobal(L, "p");
    EXPECT_NE(eval("select(2, pcall(p.addChild, p, n))").find("invalid arguments"), std::string::npos);
    parent->release();
}

TEST_F(LuaTest, ScriptFieldsSurviveCollectionWhileTheObjectLives) {
    Node* node = keptNode();
    objectToLua(L, "cc.Node", node);
    lua_setglobal(L, "n");
    run("n.score = 99 n = nil collectgarbage('collect') collectgarbage('collect')");
    objectToLua(L, "cc.Node", node);
    lua_setglobal(L, "again");
    EXPECT_EQ(eval("again.score"), "99");
    node->release();
    cocos2d::PoolManager::getInstance()->drain();
    EXPECT_EQ(eval("again.score"), "nil");  // the peer went with the object
}

TEST_F(LuaTest, RemovalResults) {
    Node* node = keptNode();
    EXPECT_EQ(toluafix_remove_object(L, node->_luaID), -1);  // never pushed
    objectToLua(L, "cc.Node", node);
    lua_pop(L, 1);
    EXPECT_EQ(toluafix_remove_object(L, node->_luaID), 0);
    EXPECT_EQ(toluafix_remove_object(L, node->_luaID), -2);
    node->release();

    // Without its class name the box is still found and emptied.
    Node* other = keptNode();
    objectToLua(L, "cc.Node", other);
    lua_setglobal(L, "other");
    toluafix_push_mapping(L, TOLUA_REFID_TYPE_MAPPING);
    lua_pushnil(L);
    lua_rawseti(L, -2, other->_luaID);
    lua_pop(L, 1);
    EXPECT_EQ(toluafix_remove_object(L, other->_luaID), -1);
    EXPECT_EQ(eval("pcall(other.getTag, other)"), "false");
    other->release();
}

TEST_F(LuaTest, ObjectPushedAgainAfterARestartIsEnteredInTheNewState) {
    Node* node = keptNode();
    objectToLua(L, "cc.Node", node);
    lua_pop(L, 1);
    restartLua();
    objectToLua(L, "cc.Node", node);
    lua_setglobal(L, "n");
    EXPECT_EQ(eval("tolua.type(n)"), "cc.Node");
    node->release();
    cocos2d::PoolManager::getInstance()->drain();
    EXPECT_EQ(eval("pcall(n.getTag, n)"), "false");
}

TEST_F(LuaTest, ReferenceIdsNeverRepeatAcrossRestarts) {
    int first = refFunction("function() return 1 end");
    int second = refFunction("function() return 2 end");
    EXPECT_EQ(second, first + 1);
    lua_pushnumber(L, 3);
    EXPECT_EQ(toluafix_ref_function(L, -1, 0), 0);  // not a function: no id used
    lua_pop(L, 1);
    int copy = stack->copyScriptHandler(first);
    EXPECT_EQ(copy, second + 1);
    stack->removeScriptHandler(first);
    EXPECT_EQ(stack->executeFunctionByHandler(copy, 0), 1);
    EXPECT_EQ(stack->copyScriptHandler(first), -1);
    restartLua();
    int third = refFunction("function() return 3 end");
    EXPECT_EQ(third, copy + 1);
    EXPECT_EQ(stack->executeFunctionByHandler(second, 0), 0);  // an old state's id finds nothing
    EXPECT_EQ(stack->executeFunctionByHandler(third, 0), 3);
}

TEST_F(LuaTest, RestartGivesANewEngineAndState) {
    run("marker = 1");
    LuaEngine* old = engine;
    restartLua();
    EXPECT_EQ(eval("marker"), "nil");
    EXPECT_EQ(LuaEngine::getInstance(), engine);
    (void)old;
}

namespace {
int g_guardsDestroyed = 0;
struct Guard {
    ~Guard() { ++g_guardsDestroyed; }
};
int raiseWhileHoldingAString(lua_State* L) {
    Guard guard;
    std::string text(200, 'x');  // on the heap: a leak would show under AddressSanitizer
    text += lua_tostring(L, 1);
    return luaL_error(L, "raised with %d bytes held", static_cast<int>(text.size()));
}
}  // namespace

TEST_F(LuaTest, ErrorRaisedInABindingRunsItsDestructors) {
    lua_register(L, "raiseWhileHoldingAString", raiseWhileHoldingAString);
    run("caught = nil function __G__TRACKBACK__(m) caught = m return m end");
    g_guardsDestroyed = 0;
    EXPECT_EQ(stack->executeString("raiseWhileHoldingAString('abc')"), 0);
    EXPECT_EQ(g_guardsDestroyed, 1);
    EXPECT_NE(eval("caught").find("raised with 203 bytes held"), std::string::npos);
}

TEST_F(LuaTest, ObjectReadersAcceptRelativeIndexes) {
    auto* node = Node::create();
    objectToLua(L, "cc.Node", node);
    lua_pushinteger(L, 7);
    Node* out = nullptr;
    EXPECT_TRUE(luaIsUsertype(L, -2, "cc.Node", 0));
    EXPECT_TRUE(luaToObject(L, -2, "cc.Node", &out));
    EXPECT_EQ(out, node);
    EXPECT_FALSE(luaToObject(L, -1, "cc.Node", &out));
    EXPECT_FALSE(luaToObject(L, -5, "cc.Node", &out));
    EXPECT_TRUE(luaIsUsertype(L, 9, "cc.Node", 1)) << "an absent optional argument passes";
    lua_pop(L, 2);
}
