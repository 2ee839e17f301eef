// cc.Console: commands whose handler is a Lua function, sends to the console's clients, and a blocking wait.
#include "ManualSupport.h"
#include "SceneManualMethods.h"

#include "LuaBasicConversions.h"
#include "LuaContainerConversions.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "base/Console.h"

#include <chrono>
#include <thread>

using namespace cocos2d;

namespace manual {

namespace {

const char* const kConsole = "cc.Console";

// The main thread stands still meanwhile; a negative time does not wait.
int Console_wait(lua_State* L) {
    const char* name = "cc.Console:wait";
    checkSelf<Console>(L, kConsole, name);
    expectCount(L, CountMessage::NoNewline, name, 1);
    int seconds = 0;
    if (!luaToInt32(L, 2, &seconds)) return 0;
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(seconds) * 1000));
    return 0;
}

// Only the console's own clients receive anything: a script cannot write to another descriptor.
int Console_send(lua_State* L) {
    const char* name = "cc.Console:send";
    Console* self = checkSelf<Console>(L, kConsole, name);
    expectCount(L, CountMessage::NoNewline, name, 2);
    int fd = 0;
    std::string text;
    if (!luaToInt32(L, 2, &fd) || !luaToString(L, 3, &text)) return 0;
    self->send(fd, text);
    return 0;
}

std::string entryText(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

int Console_addCommand(lua_State* L) {
    const char* name = "cc.Console:addCommand";
    Console* self = checkSelf<Console>(L, kConsole, name);
    expectCount(L, CountMessage::NoNewline, name, 2);
    ValueMap command;
    if (luaToValueMap(L, 2, &command)) {
        int handler = refHandler(L, 3);
        ScriptHandlerMgr::getInstance()->addCustomHandler(self, handler);
        Console::Command record;
        record.name = entryText(command, "name");
        record.help = entryText(command, "help");
        // The console calls back on the main thread; the stack is the one running then.
        record.callback = [handler](int fd, const std::string& args) {
            LuaStack* stack = currentStack();
            if (!stack || !stack->getLuaState()) return;
            lua_State* state = stack->getLuaState();
            lua_pushnumber(state, fd);
            lua_pushlstring(state, args.data(), args.size());
            stack->executeFunctionByHandler(handler, 2);
        };
        self->addCommand(record);
    }
    lua_settop(L, 1);
    return 1;
}

}  // namespace

const luaL_Reg kConsoleManualMethods[] = {
    {"wait", Console_wait},
    {"send", Console_send},
    {"addCommand", Console_addCommand},
    {nullptr, nullptr},
};

}  // namespace manual
