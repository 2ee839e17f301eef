// The contact listener's Lua handlers: begin, pre-solve, post-solve and separate, each stored for the
// listener under its handler type and reached through the reference id its engine callback holds.
#include "ManualSupport.h"
#include "PhysicsManualMethods.h"

#include "LuaBasicConversions.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"
#include "tolua_fix.h"

#include "physics/PhysicsContact.h"

using namespace cocos2d;

namespace manual {

namespace {

typedef ScriptHandlerMgr Mgr;

// A solve record is a plain box around an object that lives only while its handler runs: once the handler
// returns, the box is emptied and forgotten, so a script that kept it meets "invalid 'self'" instead of a
// dead record (and a later record at the same address gets a box of its own).
void emptyPlainBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return;
    void** slot = static_cast<void**>(lua_touserdata(L, index));
    void* object = *slot;
    *slot = nullptr;
    if (object) toluafix_forget_box(L, index, object);
}

// Calls the handler with the contact (and the solve record, when there is one); true when it answers
// non-zero, so nothing, false and 0 answer false.
bool callContactHandler(int handler, PhysicsContact& contact, void* solve, const char* solveType) {
    LuaStack* stack = currentStack();
    lua_State* L = stack ? stack->getLuaState() : nullptr;
    if (!L) return false;
    const int top = lua_gettop(L);
    if (solve) toluafix_pushusertype(L, solve, solveType);  // kept below the arguments, to be emptied after
    pushObject(L, &contact, "cc.PhysicsContact");
    if (solve) lua_pushvalue(L, top + 1);
    const bool answer = stack->executeFunctionByHandler(handler, solve ? 2 : 1) != 0;
    if (solve) emptyPlainBox(L, top + 1);
    lua_settop(L, top);
    return answer;
}

void bindContactCallback(EventListenerPhysicsContact* listener, int type, int handler) {
    switch (type) {
        case Mgr::HANDLER_PHYSICS_CONTACT_BEGIN:
            listener->onContactBegin = [handler](PhysicsContact& contact) {
                return callContactHandler(handler, contact, nullptr, nullptr);
            };
            break;
        case Mgr::HANDLER_PHYSICS_CONTACT_PRESOLVE:
            listener->onContactPreSolve = [handler](PhysicsContact& contact, PhysicsContactPreSolve& solve) {
                return callContactHandler(handler, contact, &solve, "cc.PhysicsContactPreSolve");
            };
            break;
        case Mgr::HANDLER_PHYSICS_CONTACT_POSTSOLVE:
            listener->onContactPostSolve = [handler](PhysicsContact& contact,
                                                     const PhysicsContactPostSolve& solve) {
                callContactHandler(handler, contact, const_cast<PhysicsContactPostSolve*>(&solve),
                                   "cc.PhysicsContactPostSolve");
            };
            break;
        case Mgr::HANDLER_PHYSICS_CONTACT_SEPARATE:
            listener->onContactSeparate = [handler](PhysicsContact& contact) {
                callContactHandler(handler, contact, nullptr, nullptr);
            };
            break;
        default:
            break;
    }
}

int EventListenerPhysicsContact_registerScriptHandler(lua_State* L) {
    auto* listener = checkSelf<EventListenerPhysicsContact>(
        L, "cc.EventListenerPhysicsContact",
        "lua_cocos2dx_physics_EventListenerPhysicsContact_registerScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 2) return wrongCount(L, CountMessage::Quoted, "registerScriptHandler", argc, 2);
    // The type first: a function is only referenced for a type the listener has, so an ignored registration
    // holds nothing.
    int type = 0;
    if (!luaToInt32(L, 3, &type)) return 0;
    if (type < Mgr::HANDLER_PHYSICS_CONTACT_BEGIN || type > Mgr::HANDLER_PHYSICS_CONTACT_SEPARATE) return 0;
    const int handler = refHandler(L, 2);
    Mgr::getInstance()->addObjectHandler(listener, handler, type);
    bindContactCallback(listener, type, handler);
    return 0;
}

}  // namespace

const luaL_Reg kEventListenerPhysicsContactManualMethods[] = {
    {"registerScriptHandler", EventListenerPhysicsContact_registerScriptHandler},
    {nullptr, nullptr},
};

}  // namespace manual
