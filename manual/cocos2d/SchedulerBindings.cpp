// The hand-written methods of cc.Scheduler: script entries by handler.
#include "CoreManualMethods.h"
#include "ManualSupport.h"

#include "LuaNumbers.h"

#include "base/Scheduler.h"

using namespace cocos2d;

namespace manual {

namespace {

const char* const kScheduler = "cc.Scheduler";

int Scheduler_scheduleScriptFunc(lua_State* L) {
    const char* name = "cc.Scheduler:scheduleScriptFunc";
    Scheduler* self = checkSelf<Scheduler>(L, kScheduler, name);
    expectCount(L, CountMessage::Standard, name, 3);
    // The function at argument 2 is referenced, and its handler number becomes the scheduled
    // entry's function. It is not released here.
    int handler = refHandler(L, 2);
    // A non-number interval becomes 0, and a paused value that is not a boolean becomes false.
    // Neither raises an error.
    float interval = narrowToFloat(lua_type(L, 3) == LUA_TNUMBER ? lua_tonumber(L, 3) : 0.0);
    bool paused = lua_type(L, 4) == LUA_TBOOLEAN ? lua_toboolean(L, 4) != 0 : false;
    unsigned int entry = self->scheduleScriptFunc(static_cast<unsigned int>(handler), interval, paused);
    // The entry id pushed here is the value that unscheduleScriptEntry takes to stop the entry.
    lua_pushnumber(L, entry);
    return 1;
}

int Scheduler_unscheduleScriptEntry(lua_State* L) {
    const char* name = "cc.Scheduler:unscheduleScriptEntry";
    Scheduler* self = checkSelf<Scheduler>(L, kScheduler, name);
    expectCount(L, CountMessage::Standard, name, 1);
    // An entry id is a number; anything else is a script's mistake, not the id 0.
    const double id = bindings::checkNumber(L, 2, "lua_cocos2dx_Scheduler_unscheduleScriptEntry");
    // The checked number is truncated to the unsigned entry id before the entry is removed.
    self->unscheduleScriptEntry(luacore::saturatingTruncate<unsigned int>(id));
    return 0;
}

}  // namespace

const luaL_Reg kSchedulerManualMethods[] = {
    {"scheduleScriptFunc", Scheduler_scheduleScriptFunc},
    {"unscheduleScriptEntry", Scheduler_unscheduleScriptEntry},
    {nullptr, nullptr},
};

}  // namespace manual
