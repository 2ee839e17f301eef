// The Lua constructors of the actions whose engine constructors take callbacks, action lists or point lists,
// and the reverse of the camera and grid actions.
#include "CoreManualMethods.h"
#include "ManualSupport.h"
#include "PointActions.h"

#include "LuaBasicConversions.h"
#include "LuaCallFunc.h"
#include "LuaContainerConversions.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "2d/ActionInterval.h"
#include "2d/CurveActions.h"
#include "2d/Node.h"
#include "math/PointArray.h"

#include <memory>

using namespace cocos2d;

namespace manual {

namespace {

// --- cc.CallFunc
// --------------------------------------------------------------------------------------------

// The extra value of a call-func action: a registry reference in the Lua state that made the action, passed
// to the handler once. Clones share it, so whichever execution comes first takes it; later ones pass none.
// The reference is only touched while that state still runs (the stack is recognised by its object id, which
// never repeats), and is released with the last callback holding it if no execution took it.
class CallFuncExtra {
public:
    CallFuncExtra(unsigned int stackId, int ref) : _stackId(stackId), _ref(ref) {}
    ~CallFuncExtra() { drop(); }
    CallFuncExtra(const CallFuncExtra&) = delete;
    // Copying is disabled so one registry reference is never released twice; the action's
    // callbacks share a single instance through a shared_ptr.
    CallFuncExtra& operator=(const CallFuncExtra&) = delete;

    // Pushes the value when it is a table (true), otherwise nothing; either way the reference is gone after.
    bool takeTable(LuaStack* stack) {
        // Once the value has been taken or dropped, later executions push nothing, and the handler
        // gets only the target.
        if (_ref == LUA_NOREF) return false;
        bool pushed = false;
        // A stack with another id did not create the reference, so nothing is read from it; drop
        // still runs and forgets the reference.
        if (stack->_ID == _stackId) {
            lua_State* L = stack->getLuaState();
            lua_rawgeti(L, LUA_REGISTRYINDEX, _ref);
            // A value that is not a table is popped, keeping the stack balanced. An extra of 5,
            // for example, is discarded.
            pushed = lua_istable(L, -1);
            if (!pushed) lua_pop(L, 1);
        }
        drop();
        return pushed;
    }

private:
    void drop() {
        if (_ref == LUA_NOREF) return;
        LuaStack* stack = currentStack();
        // The reference is released only in the state that made it. If that stack is gone, the
        // reference is just forgotten.
        if (stack && stack->_ID == _stackId && stack->getLuaState())
            luaL_unref(stack->getLuaState(), LUA_REGISTRYINDEX, _ref);
        _ref = LUA_NOREF;
    }

    unsigned int _stackId;
    int _ref;
};

void runCallFuncHandler(void* action, Node* target, CallFuncExtra* extra) {
    LuaStack* stack = currentStack();
    // With no running Lua stack, the action does nothing.
    if (!stack || !stack->getLuaState()) return;
    // Looked up at each run: the handler may have been replaced or removed since.
    int handler =
        ScriptHandlerMgr::getInstance()->getObjectHandler(action, ScriptHandlerMgr::HANDLER_CALLFUNC);
    if (handler == 0) return;
    stack->pushObject(target, "cc.Node");
    int args = 1;
    // The handler gets the target node and, on the first execution only, the extra table: 2
    // arguments, otherwise 1.
    if (extra && extra->takeTable(stack)) ++args;
    stack->executeFunctionByHandler(handler, args);
}

// Arguments start at index 2: the handler function, then an optional value passed to it once as a
// second argument.
int CallFunc_create(lua_State* L) {
    const char* name = "cc.CallFunc:create";
    int argc = argumentCount(L);
    if (argc != 1 && argc != 2) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    std::shared_ptr<CallFuncExtra> extra;
    LuaStack* stack = LuaStack::fromState(L);
    // The extra value is kept only when the state's LuaStack can be found; otherwise it is
    // silently dropped.
    if (argc == 2 && stack) {
        // luaL_ref pops the value it references, so a copy is pushed and argument 3 stays in
        // place.
        lua_pushvalue(L, 3);
        extra = std::make_shared<CallFuncExtra>(stack->_ID, luaL_ref(L, LUA_REGISTRYINDEX));
    }
    int handler = refHandler(L, 2);
    LuaCallFunc* action = LuaCallFunc::create(
        [extra](void* self, Node* target) { runCallFuncHandler(self, target, extra.get()); });
    // The handler is stored against the action, and runCallFuncHandler looks it up from there at
    // each execution.
    ScriptHandlerMgr::getInstance()->addObjectHandler(action, handler, ScriptHandlerMgr::HANDLER_CALLFUNC);
    pushObject(L, action, "cc.CallFunc");
    return 1;
}

// --- cc.Sequence and cc.Spawn
// -------------------------------------------------------------------------------

// Only finite-time actions can be sequenced or spawned; anything else in the list is skipped.
void appendAction(lua_State* L, int lo, Vector<FiniteTimeAction*>* actions) {
    if (lo < 0) lo = lua_gettop(L) + lo + 1;  // tolua++'s type test pushes, so relative indexes would move
    FiniteTimeAction* action = nullptr;
    // Null results and values that are not finite-time actions are left out of the list.
    if (luaToObject(L, lo, "cc.FiniteTimeAction", &action) && action) actions->pushBack(action);
}

template <class ListAction>
int createFromActions(lua_State* L, const char* name, const char* type) {
    int argc = argumentCount(L);
    if (argc < 1) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    Vector<FiniteTimeAction*> actions;
    // A single table is read as a list, so Sequence:create({a, b}) and Sequence:create(a, b) build
    // the same list.
    if (argc == 1 && lua_istable(L, 2)) {
        size_t n = lua_objlen(L, 2);
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, 2, static_cast<int>(i));
            appendAction(L, -1, &actions);
            lua_pop(L, 1);
        }
    } else {
        for (int i = 2; i <= lua_gettop(L); ++i)
            appendAction(L, i, &actions);
    }
    pushObject(L, ListAction::create(actions), type);
    return 1;
}

int Sequence_create(lua_State* L) {
    return createFromActions<Sequence>(L, "cc.Sequence:create", "cc.Sequence");
}

int Spawn_create(lua_State* L) {
    return createFromActions<Spawn>(L, "cc.Spawn:create", "cc.Spawn");
}

// --- reverse
// ------------------------------------------------------------------------------------------------

int reverseAs(lua_State* L, const char* type, const char* name) {
    // The receiver is checked before the argument count.
    Action* self = checkSelf<Action>(L, type, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    // The result is pushed under the receiver's class name, so reversing a grid action gives a
    // "cc.GridAction".
    pushObject(L, self->reverse(), type);
    return 1;
}

int ActionCamera_reverse(lua_State* L) {
    return reverseAs(L, "cc.ActionCamera", "cc.ActionCamera:reverse");
}

int GridAction_reverse(lua_State* L) {
    return reverseAs(L, "cc.GridAction", "cc.GridAction:reverse");
}

// Reads the duration and the point list shared by the point-list constructors; false leaves no points.
bool readDurationAndPoints(lua_State* L, double* duration, std::unique_ptr<Vec2[]>* points, int* count) {
    // The duration is argument 2 and the point list is argument 3.
    if (!luaToNumber(L, 2, duration)) return false;
    Vec2* raw = nullptr;
    *count = 0;
    if (!luaToVec2Array(L, 3, &raw, count)) return false;
    // The points array is owned by the unique_ptr from here on.
    points->reset(raw);
    return true;
}

}  // namespace

// Needs exactly a duration and a list of at least three points: control point 1, control point 2,
// then the end position. Points after the third are ignored.
int createBezierAction(lua_State* L, const char* name, const char* type, BezierFactory factory) {
    int argc = argumentCount(L);
    if (argc != 2) return wrongCount(L, CountMessage::Standard, name, argc, 2);
    double duration = 0;
    std::unique_ptr<Vec2[]> points;
    int count = 0;
    if (!readDurationAndPoints(L, &duration, &points, &count)) return 0;
    // A list of fewer than three points returns no value and raises no error.
    if (count < 3) return 0;
    ccBezierConfig config;
    config.controlPoint_1 = points[0];
    config.controlPoint_2 = points[1];
    config.endPosition = points[2];
    // The config holds copies of the points, so the array can be freed before the factory runs.
    points.reset();
    FiniteTimeAction* action = factory ? factory(narrowToFloat(duration), config) : nullptr;
    // A missing factory or a failed creation is reported as an argument-count error.
    if (!action) return wrongCount(L, CountMessage::Standard, name, argc, 2);
    pushObject(L, action, type);
    return 1;
}

int createSplineAction(lua_State* L, const char* name, const char* type, bool withTension,
                       SplineFactory factory) {
    // Forms with tension take duration, points and tension; the others take only duration and
    // points.
    int expected = withTension ? 3 : 2;
    int argc = argumentCount(L);
    if (argc != expected) return wrongCount(L, CountMessage::Standard, name, argc, expected);
    // Without the tension argument, tension stays 0, and the Catmull-Rom factories ignore it
    // anyway.
    double duration = 0, tension = 0;
    std::unique_ptr<Vec2[]> points;
    int count = 0;
    if (!readDurationAndPoints(L, &duration, &points, &count)) return 0;
    if (withTension && !luaToNumber(L, 4, &tension)) return 0;
    // An empty point list is reported as a count mismatch.
    if (count <= 0) return wrongCount(L, CountMessage::Standard, name, argc, expected);
    // Points are added in their list order, so CatmullRomTo:create(2, {p1, p2, p3}) gives a
    // three-point array with tension 0.
    PointArray* array = PointArray::create(count);
    if (!array) return 0;
    for (int i = 0; i < count; ++i)
        array->addControlPoint(points[i]);
    points.reset();
    FiniteTimeAction* action =
        factory ? factory(narrowToFloat(duration), array, narrowToFloat(tension)) : nullptr;
    if (!action) return wrongCount(L, CountMessage::Standard, name, argc, expected);
    pushObject(L, action, type);
    return 1;
}

const luaL_Reg kCallFuncManualMethods[] = {{"create", CallFunc_create}, {nullptr, nullptr}};
const luaL_Reg kSequenceManualMethods[] = {{"create", Sequence_create}, {nullptr, nullptr}};
const luaL_Reg kSpawnManualMethods[] = {{"create", Spawn_create}, {nullptr, nullptr}};
const luaL_Reg kActionCameraManualMethods[] = {{"reverse", ActionCamera_reverse}, {nullptr, nullptr}};
const luaL_Reg kGridActionManualMethods[] = {{"reverse", GridAction_reverse}, {nullptr, nullptr}};

namespace {

// These adapters give each engine constructor the common factory signature, so one reader serves
// every Bezier or spline action.
FiniteTimeAction* makeBezierBy(float duration, const ccBezierConfig& config) {
    return BezierBy::create(duration, config);
}

FiniteTimeAction* makeBezierTo(float duration, const ccBezierConfig& config) {
    return BezierTo::create(duration, config);
}

FiniteTimeAction* makeCardinalSplineBy(float duration, PointArray* points, float tension) {
    return CardinalSplineBy::create(duration, points, tension);
}

FiniteTimeAction* makeCatmullRomBy(float duration, PointArray* points, float /*tension*/) {
    return CatmullRomBy::create(duration, points);
}

FiniteTimeAction* makeCatmullRomTo(float duration, PointArray* points, float /*tension*/) {
    return CatmullRomTo::create(duration, points);
}

int BezierBy_create(lua_State* L) {
    return createBezierAction(L, "cc.BezierBy:create", "cc.BezierBy", makeBezierBy);
}

int BezierTo_create(lua_State* L) {
    return createBezierAction(L, "cc.BezierTo:create", "cc.BezierTo", makeBezierTo);
}

int CardinalSplineBy_create(lua_State* L) {
    return createSplineAction(L, "cc.CardinalSplineBy:create", "cc.CardinalSplineBy", true,
                              makeCardinalSplineBy);
}

int CatmullRomBy_create(lua_State* L) {
    return createSplineAction(L, "cc.CatmullRomBy:create", "cc.CatmullRomBy", false, makeCatmullRomBy);
}

int CatmullRomTo_create(lua_State* L) {
    return createSplineAction(L, "cc.CatmullRomTo:create", "cc.CatmullRomTo", false, makeCatmullRomTo);
}

}  // namespace

// These tables sit outside the unnamed namespace, so code outside this file can name them.
const luaL_Reg kBezierByManualMethods[] = {{"create", BezierBy_create}, {nullptr, nullptr}};
const luaL_Reg kBezierToManualMethods[] = {{"create", BezierTo_create}, {nullptr, nullptr}};
const luaL_Reg kCardinalSplineByManualMethods[] = {{"create", CardinalSplineBy_create}, {nullptr, nullptr}};
const luaL_Reg kCatmullRomByManualMethods[] = {{"create", CatmullRomBy_create}, {nullptr, nullptr}};
const luaL_Reg kCatmullRomToManualMethods[] = {{"create", CatmullRomTo_create}, {nullptr, nullptr}};

}  // namespace manual
