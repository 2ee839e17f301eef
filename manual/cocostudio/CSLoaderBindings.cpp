// cc.CSLoader:createNode (with a handler that sees every object the loader makes) and createTimeline, and the
// class ccs.CustomGUIReader.
#include "StudioManual.h"

#include "CustomGUIReader.h"
#include "cocos2d/ManualSupport.h"

#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "2d/Node.h"
#include "studio/CSLoader.h"
#include "studio/timeline/ActionTimeline.h"

using namespace cocos2d;

namespace manual {

namespace {

// With one argument the file name (slot 2) goes to the plain loader; with two, the function in
// slot 3 is referenced and called once for each object the loader reports, with that object pushed
// as a "cc.Ref".
int CSLoader_createNode(lua_State* L) {
    const char* name = "cc.CSLoader:createNode";
    const int argc = argumentCount(L);
    std::string fileName;
    // Any count other than 1 or 2, or a file name that is not a string, reports a count error that
    // quotes 1 as the expected count.
    if ((argc != 1 && argc != 2) || !luaToString(L, 2, &fileName))
        return wrongCount(L, CountMessage::NoNewline, name, argc, 1);
    if (argc == 1) {
        objectToLua(L, "cc.Node", CSLoader::createNode(fileName));
        return 1;
    }
    const int handler = refHandler(L, 3);
    // The lambda holds only the handler id. An object reported while no Lua stack is current, or a
    // null object, is skipped.
    Node* node = CSLoader::createNode(fileName, [handler](Ref* object) {
        LuaStack* stack = currentStack();
        if (!stack || !object) return;
        stack->pushObject(object, "cc.Ref");
        stack->executeFunctionByHandler(handler, 1);
    });
    if (node) {
        // The node's handlers are released with the node.
        ScriptHandlerMgr::getInstance()->addCustomHandler(node, handler);
    } else {
        // No node to keep the function: it goes now.
        releaseHandler(handler);
    }
    // A null node is pushed as well. By this point its handler has already been released, so the
    // calls made during loading were the only ones.
    objectToLua(L, "cc.Node", node);
    return 1;
}

int CSLoader_createTimeline(lua_State* L) {
    const char* name = "cc.CSLoader:createTimeline";
    // Unlike createNode, a file name that is not a string returns no values instead of reporting a
    // count error.
    expectCount(L, CountMessage::SpaceAfterNewline, name, 1);
    std::string fileName;
    if (!luaToString(L, 2, &fileName)) return 0;
    objectToLua(L, "ccs.ActionTimeline", CSLoader::createTimeline(fileName));
    return 1;
}

// Takes a class name and two functions. The reader takes over both function references, and its
// destructor releases them.
int CustomGUIReader_create(lua_State* L) {
    const char* name = "ccs.CustomGUIReader:create";
    const int argc = argumentCount(L);
    std::string className;
    if (argc != 3 || !luaToString(L, 2, &className)) return wrongCount(L, CountMessage::NoNewline, name, argc, 3);
    const int createHandler = refHandler(L, 3);
    const int setPropsHandler = refHandler(L, 4);
    objectToLua(L, "ccs.CustomGUIReader",
                cocostudio::CustomGUIReader::create(className, createHandler, setPropsHandler));
    return 1;
}

const luaL_Reg kCustomGUIReaderMethods[] = {
    {"create", CustomGUIReader_create},
    {nullptr, nullptr},
};

// Registers the class "ccs.CustomGUIReader" with "cc.Ref" as its base and "create" as its only
// function.
const bindings::ClassRow kCustomGUIReaderRow[] = {
    bindings::classRow<cocostudio::CustomGUIReader>("ccs.CustomGUIReader", "CustomGUIReader", "cc.Ref",
                                                    kCustomGUIReaderMethods),
};

}  // namespace

// createTimeline before createNode, as the generated class has them.
const luaL_Reg kCSLoaderManualMethods[] = {
    {"createTimeline", CSLoader_createTimeline},
    {"createNode", CSLoader_createNode},
    {nullptr, nullptr},
};

void registerCustomGUIReaderClass(lua_State* L) {
    bindings::registerClassRows(L, kCustomGUIReaderRow);
}

}  // namespace manual
