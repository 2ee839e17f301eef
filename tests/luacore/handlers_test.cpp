// The handler registry: types, replacement, release with the object, custom ids and its Lua class.
#include "LuaCallFunc.h"
#include "LuaObjectConversions.h"
#include "LuaTestFixture.h"

#include "2d/Node.h"

using namespace cocos2d;

namespace {
typedef ScriptHandlerMgr Mgr;

// Tells whether the id still resolves to a function. The pushed function is popped, so the Lua
// stack is left unchanged.
bool hasFunction(LuaStack* stack, int id) {
    bool found = stack->pushFunctionByHandler(id);
    if (found) lua_pop(stack->getLuaState(), 1);
    return found;
}
}  // namespace

TEST_F(LuaTest, SecondHandlerOfATypeReleasesTheFirst) {
    Node* node = Node::create();
    int a = refFunction("function() end");
    int b = refFunction("function() end");
    int c = refFunction("function() end");
    Mgr* mgr = Mgr::getInstance();
    mgr->addObjectHandler(node, a, Mgr::HANDLER_NODE);
    mgr->addObjectHandler(node, c, Mgr::HANDLER_KEYPAD);
    // A second HANDLER_NODE handler replaces a and releases a's reference. Its pair ends up after
    // the keypad pair in the object's list.
    mgr->addObjectHandler(node, b, Mgr::HANDLER_NODE);
    EXPECT_EQ(mgr->getObjectHandler(node, Mgr::HANDLER_NODE), b);
    EXPECT_FALSE(hasFunction(stack, a));
    EXPECT_TRUE(hasFunction(stack, b));
    // getHandlers maps each object to its (type, id) pairs; at throws if the node has no entry.
    const auto& pairs = mgr->getHandlers().at(node);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.back(), Mgr::HandlerPair(Mgr::HANDLER_NODE, b));
    // Removing one type releases its function and leaves the keypad handler in place.
    mgr->removeObjectHandler(node, Mgr::HANDLER_NODE);
    EXPECT_EQ(mgr->getObjectHandler(node, Mgr::HANDLER_NODE), 0);
    EXPECT_FALSE(hasFunction(stack, b));
    EXPECT_EQ(mgr->getObjectHandler(node, Mgr::HANDLER_KEYPAD), c);
    // A null object gives 0.
    EXPECT_EQ(mgr->getObjectHandler(nullptr, Mgr::HANDLER_KEYPAD), 0);
    cocos2d::PoolManager::getInstance()->drain();
}

TEST_F(LuaTest, DestroyedObjectReleasesAllItsHandlers) {
    Node* node = Node::create();
    objectToLua(L, "cc.Node", node);  // script-bound: its destruction reaches the engine
    lua_pop(L, 1);
    int a = refFunction("function() end");
    int b = refFunction("function() end");
    Mgr::getInstance()->addObjectHandler(node, a, Mgr::HANDLER_NODE);
    int custom = Mgr::getInstance()->addCustomHandler(node, b);
    // The pool holds the node's only reference, so draining destroys it. The engine then releases
    // both functions, including the custom one, and drops the node's entry.
    cocos2d::PoolManager::getInstance()->drain();
    EXPECT_FALSE(hasFunction(stack, a));
    EXPECT_FALSE(hasFunction(stack, b));
    EXPECT_EQ(Mgr::getInstance()->getHandlers().count(node), 0u);
    (void)custom;
}

TEST_F(LuaTest, CustomIdsStayClearOfFixedAndPlatformTypes) {
    Mgr* mgr = Mgr::getInstance();
    int key1 = 0, key2 = 0, key3 = 0;
    // Custom ids start at 10000, and each new one on the same object is one above what it already
    // holds.
    EXPECT_EQ(mgr->addCustomHandler(&key1, 0), 10000);
    EXPECT_EQ(mgr->addCustomHandler(&key1, 0), 10001);
    mgr->addObjectHandler(&key2, 0, Mgr::HANDLER_NODE);
    // The object already holds HANDLER_NODE, yet its first custom id is still 10000.
    EXPECT_EQ(mgr->addCustomHandler(&key2, 0), 10000);  // never HANDLER_MENU_CLICKED
    mgr->addObjectHandler(&key3, 0, 10100);
    // After type 10100 the next custom id is 10104, so 10101 to 10103 are not handed out here.
    EXPECT_EQ(mgr->addCustomHandler(&key3, 0), 10104);  // never a platform-result type
    mgr->addObjectHandler(&key3, 0, Mgr::HANDLER_PAY_RESULT);
    // key3 now also holds the custom type 10104 from the line above, so the next one is 10105.
    EXPECT_EQ(mgr->addCustomHandler(&key3, 0), 10105);
    EXPECT_EQ(mgr->getObjectHandler(&key3, Mgr::HANDLER_PAY_RESULT), 0);
    for (void* k : {static_cast<void*>(&key1), static_cast<void*>(&key2), static_cast<void*>(&key3)})
        mgr->removeObjectAllHandlers(k);
}

TEST_F(LuaTest, ScriptHandlerMgrLuaClass) {
    Node* node = Node::create();
    node->retain();
    objectToLua(L, "cc.Node", node);
    lua_setglobal(L, "node");
    run("mgr = ScriptHandlerMgr:getInstance()");
    // Type 0 passed from Lua is stored as HANDLER_NODE, and the function's 8 comes back through
    // executeFunctionByHandler.
    EXPECT_EQ(eval("mgr:registerScriptHandler(node, function() return 8 end, 0)"), "0");
    int handler = Mgr::getInstance()->getObjectHandler(node, Mgr::HANDLER_NODE);
    EXPECT_EQ(stack->executeFunctionByHandler(handler, 0), 8);
    EXPECT_EQ(eval("mgr:unregisterScriptHandler(node, 0)"), "0");
    EXPECT_EQ(Mgr::getInstance()->getObjectHandler(node, Mgr::HANDLER_NODE), 0);
    // A fractional type is accepted, and the handler is found under HANDLER_KEYPAD.
    EXPECT_EQ(eval("mgr:registerScriptHandler(node, function() end, 5.9)"), "5.9");
    EXPECT_NE(Mgr::getInstance()->getObjectHandler(node, Mgr::HANDLER_KEYPAD), 0);
    // removeObjectAllHandlers returns the object, still typed as cc.Node.
    EXPECT_EQ(eval("tolua.type(mgr:removeObjectAllHandlers(node))"), "cc.Node");
    EXPECT_EQ(Mgr::getInstance()->getObjectHandler(node, Mgr::HANDLER_KEYPAD), 0);
    // Without an object no reference is taken: nothing would ever release it.
    int before = toluafix_last_function_refid();
    EXPECT_EQ(eval("mgr:registerScriptHandler(nil, function() end, 0)"), "0");
    EXPECT_EQ(toluafix_last_function_refid(), before);
    struct Case {
        const char* call;
        const char* message;
    } errors[] = {
        {"mgr:registerScriptHandler(node, 5, 0)", "error in function 'registerScriptHandler'."},
        {"mgr:registerScriptHandler(node, print, 0, 1)", "error in function 'registerScriptHandler'."},
        {"mgr:unregisterScriptHandler(node)", "error in function 'unregisterScriptHandler'."},
        {"mgr:removeObjectAllHandlers({})", "error in function 'removeObjectAllHandlers'."},
        {"ScriptHandlerMgr.getInstance(1)", "error in function 'getInstance'."},
    };
    // Each bad call is caught by pcall, and its message must contain the error text that names the
    // function.
    for (const auto& e : errors) {
        std::string message = eval("select(2, pcall(function() return " + std::string(e.call) + " end))");
        EXPECT_NE(message.find(e.message), std::string::npos) << e.call << " -> " << message;
    }
    node->release();
}

TEST_F(LuaTest, ClonedLuaCallFuncHasItsOwnHandlerForTheSameFunction) {
    LuaCallFunc* plain = LuaCallFunc::create(nullptr);
    EXPECT_NE(plain->clone(), nullptr);  // a sequence holding it can be cloned too

    LuaCallFunc* action = LuaCallFunc::create(nullptr);
    int id = refFunction("function() return 11 end");
    Mgr::getInstance()->addObjectHandler(action, id, Mgr::HANDLER_CALLFUNC);
    // The clone takes its own reference to the same function, so its id differs from the
    // original's.
    LuaCallFunc* copy = action->clone();
    int copied = Mgr::getInstance()->getObjectHandler(copy, Mgr::HANDLER_CALLFUNC);
    EXPECT_NE(copied, 0);
    EXPECT_NE(copied, id);
    // Removing the original's handler leaves the copy able to run the function and get 11.
    Mgr::getInstance()->removeObjectHandler(action, Mgr::HANDLER_CALLFUNC);
    EXPECT_EQ(stack->executeFunctionByHandler(copied, 0), 11);
    cocos2d::PoolManager::getInstance()->drain();  // the clone's destruction releases its handler
    EXPECT_FALSE(hasFunction(stack, copied));
}
