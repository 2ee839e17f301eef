// Class rows of the joints, their construct functions and common methods, and the world's joint methods.
// Joints are plain objects pushed by address: when one is destroyed its box is emptied, so a script that kept
// it meets "invalid 'self'" instead of freed memory.
#include "PhysicsClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "LuaEngine.h"
#include "PlainMethods.h"
#include "tolua_fix.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointAnchored.h"
#include "physics/PhysicsJointRotary.h"
#include "physics/PhysicsWorld.h"

#include <cstring>

using namespace cocos2d;

namespace {

// The Lua type checked for every joint receiver and joint argument in this file; forgetJointBox
// also uses it as the key of the box table to clear, and pushPhysicsJoint passes it when choosing
// a joint's type name.
const char* const kJoint = "cc.PhysicsJoint";
const char* const kBody = "cc.PhysicsBody";

// Empties the joint's box in the running Lua state and forgets it there, so that a later joint at the same
// address gets a box of its own. Joint kinds share the box table of cc.PhysicsJoint.
void forgetJointBox(PhysicsJoint* joint) {
    // A joint can be destroyed when there is no engine, stack or Lua state. Each step is
    // null-checked, so in that case the clear is skipped and nothing is dereferenced.
    LuaEngine* engine = LuaEngine::getInstanceIfExists();
    LuaStack* stack = engine ? engine->getLuaStack() : nullptr;
    lua_State* L = stack ? stack->getLuaState() : nullptr;
    if (L) toluafix_clear_box(L, kJoint, joint);
}

// Each cc.PhysicsJoint method reads its receiver at index 1 through this, passing its generated
// function name for the invalid-self error.
PhysicsJoint* jointSelf(lua_State* L, const char* fn) {
    return bindings::self<PhysicsJoint>(L, kJoint, fn);
}

// --- construct: two bodies, then points ('p') and numbers ('n') as the form says

struct JointArgs {
    // Three points is enough for the longest point form, Groove's "ppp", and two numbers covers
    // "ppnn" and "nn". A form string with more than three 'p' or two 'n' would make
    // constructJoint's read loop write past these arrays.
    Vec2 p[3];
    float n[2];
};

// args has one letter per argument after the two bodies, in call order. The empty string "" means
// the two bodies alone. make receives the values in the order they were read.
struct ConstructForm {
    const char* args;
    PhysicsJoint* (*make)(PhysicsBody* a, PhysicsBody* b, const JointArgs& v);
};

// countName goes into the wrong-count error and functionName into argument-type errors. A kind
// with one form leaves forms[1] zeroed, with null args and make, and constructJoint skips it.
struct JointKind {
    const char* countName;
    const char* functionName;
    ConstructForm forms[2];  // the first is the one the count message names
};

// The position of each entry is the K given to JOINT_METHODS below (Fixed 0 through Motor 10).
// Reordering entries without renumbering binds construct to the wrong kind.
const JointKind kKinds[] = {
    {"cc.PhysicsJointFixed:construct",
     "lua_cocos2dx_physics_PhysicsJointFixed_construct",
     {{"p",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointFixed::construct(a, b, v.p[0]);
       }}}},
    {"cc.PhysicsJointPin:construct",
     "lua_cocos2dx_physics_PhysicsJointPin_construct",
     {{"p",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointPin::construct(a, b, v.p[0]);
       }},
      {"pp",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointPin::construct(a, b, v.p[0], v.p[1]);
       }}}},
    {"cc.PhysicsJointDistance:construct",
     "lua_cocos2dx_physics_PhysicsJointDistance_construct",
     {{"pp",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointDistance::construct(a, b, v.p[0], v.p[1]);
       }}}},
    {"cc.PhysicsJointLimit:construct",
     "lua_cocos2dx_physics_PhysicsJointLimit_construct",
     {{"pp",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointLimit::construct(a, b, v.p[0], v.p[1]);
       }},
      {"ppnn",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointLimit::construct(a, b, v.p[0], v.p[1], v.n[0], v.n[1]);
       }}}},
    {"cc.PhysicsJointSpring:construct",
     "lua_cocos2dx_physics_PhysicsJointSpring_construct",
     {{"ppnn",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointSpring::construct(a, b, v.p[0], v.p[1], v.n[0], v.n[1]);
       }}}},
    {"cc.PhysicsJointGroove:construct",
     "lua_cocos2dx_physics_PhysicsJointGroove_construct",
     {{"ppp",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointGroove::construct(a, b, v.p[0], v.p[1], v.p[2]);
       }}}},
    {"cc.PhysicsJointRotarySpring:construct",
     "lua_cocos2dx_physics_PhysicsJointRotarySpring_construct",
     {{"nn",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointRotarySpring::construct(a, b, v.n[0], v.n[1]);
       }}}},
    {"cc.PhysicsJointRotaryLimit:construct",
     "lua_cocos2dx_physics_PhysicsJointRotaryLimit_construct",
     {{"nn",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointRotaryLimit::construct(a, b, v.n[0], v.n[1]);
       }},
      {"",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs&) -> PhysicsJoint* {
           return PhysicsJointRotaryLimit::construct(a, b);
       }}}},
    {"cc.PhysicsJointRatchet:construct",
     "lua_cocos2dx_physics_PhysicsJointRatchet_construct",
     {{"nn",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointRatchet::construct(a, b, v.n[0], v.n[1]);
       }}}},
    {"cc.PhysicsJointGear:construct",
     "lua_cocos2dx_physics_PhysicsJointGear_construct",
     {{"nn",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointGear::construct(a, b, v.n[0], v.n[1]);
       }}}},
    {"cc.PhysicsJointMotor:construct",
     "lua_cocos2dx_physics_PhysicsJointMotor_construct",
     {{"n",
       [](PhysicsBody* a, PhysicsBody* b, const JointArgs& v) -> PhysicsJoint* {
           return PhysicsJointMotor::construct(a, b, v.n[0]);
       }}}},
};

// Nil bodies raise the invalid-arguments error; a joint the engine refuses (one body twice, a number that
// is not finite) comes back as nil.
int constructJoint(lua_State* L, const JointKind& kind) {
    const char* fn = kind.functionName;
    // The count excludes the receiver at index 1, so it is 2 plus the form's letter count. For
    // example, cc.PhysicsJointPin:construct(a, b, p) gives 3 and matches "p"; adding a second
    // point gives 4 and matches "pp".
    const int n = bindings::argumentCount(L);
    const ConstructForm* form = nullptr;
    // Within each kind the forms differ in length, so at most one form matches. Checking make
    // first stops strlen from reading the null args of an unused slot.
    for (const ConstructForm& f : kind.forms)
        if (f.make && n == 2 + static_cast<int>(std::strlen(f.args))) form = &f;
    // The expected count always comes from the first form. For example, RotaryLimit called with
    // three arguments reports 4 expected (2 + "nn"), not 2.
    if (!form)
        return bindings::wrongArgumentCount(L, kind.countName, n,
                                            2 + static_cast<int>(std::strlen(kind.forms[0].args)));
    // The bodies are checked only after a form is found, so a wrong count is reported before a bad
    // body.
    auto* a = bindings::requiredObject<PhysicsBody>(L, 2, kBody, fn);
    auto* b = bindings::requiredObject<PhysicsBody>(L, 3, kBody, fn);
    // Value-initialised, so slots a form does not read stay zero instead of indeterminate.
    JointArgs values{};
    // lo starts at 4 because index 1 is the receiver and 2 and 3 are the bodies.
    int points = 0, numbers = 0, lo = 4;
    // Letters are consumed left to right. With "ppnn", indices 4 and 5 are read as points into
    // p[0] and p[1], and 6 and 7 as numbers into n[0] and n[1].
    for (const char* arg = form->args; *arg; ++arg, ++lo) {
        if (*arg == 'p')
            values.p[points++] = bindings::checkVec2(L, lo, fn);
        else
            values.n[numbers++] = bindings::checkFloat(L, lo, fn);
    }
    // A null result from make becomes nil through pushPhysicsJoint. This is how a refused joint
    // reaches the script.
    pushPhysicsJoint(L, form->make(a, b, values));
    return 1;
}

// A luaL_Reg entry cannot carry the kind, so each K gets its own lua_CFunction that fixes its row
// of kKinds.
template <int K>
int constructKind(lua_State* L) {
    return constructJoint(L, kKinds[K]);
}

// Each table holds only construct. The common joint methods are on the cc.PhysicsJoint row, which
// every kind names as its base.
#define JOINT_METHODS(name, K) const luaL_Reg name[] = {{"construct", constructKind<K>}, {nullptr, nullptr}};
JOINT_METHODS(kFixedMethods, 0)
JOINT_METHODS(kPinMethods, 1)
JOINT_METHODS(kDistanceMethods, 2)
JOINT_METHODS(kLimitMethods, 3)
JOINT_METHODS(kSpringMethods, 4)
JOINT_METHODS(kGrooveMethods, 5)
JOINT_METHODS(kRotarySpringMethods, 6)
JOINT_METHODS(kRotaryLimitMethods, 7)
JOINT_METHODS(kRatchetMethods, 8)
JOINT_METHODS(kGearMethods, 9)
JOINT_METHODS(kMotorMethods, 10)
#undef JOINT_METHODS

// --- cc.PhysicsJoint

int Joint_getBodyA(lua_State* L) {
    // The receiver is checked before the count, so a call with a bad self reports invalid 'self'
    // even when the count is also wrong.
    PhysicsJoint* joint = jointSelf(L, "lua_cocos2dx_physics_PhysicsJoint_getBodyA");
    bindings::expectArgumentCount(L, "cc.PhysicsJoint:getBodyA", 0);
    objectToLua(L, kBody, joint->getBodyA());
    return 1;
}

int Joint_getBodyB(lua_State* L) {
    PhysicsJoint* joint = jointSelf(L, "lua_cocos2dx_physics_PhysicsJoint_getBodyB");
    bindings::expectArgumentCount(L, "cc.PhysicsJoint:getBodyB", 0);
    objectToLua(L, kBody, joint->getBodyB());
    return 1;
}

// The PLAIN_* macros join `lua ":" #method` as adjacent string literals, so they need a literal;
// the pointer kJoint cannot be used there.
#define JOINT "cc.PhysicsJoint"
// Produces physics_PhysicsJoint_setEnable, whose errors name
// "lua_cocos2dx_physics_PhysicsJoint_setEnable" and "cc.PhysicsJoint:setEnable".
PLAIN_SETTER(physics_PhysicsJoint, PhysicsJoint, JOINT, setEnable, bindings::checkBoolean)
PLAIN_GETTER(physics_PhysicsJoint, PhysicsJoint, JOINT, isEnabled, lua_pushboolean)
PLAIN_SETTER(physics_PhysicsJoint, PhysicsJoint, JOINT, setCollisionEnable, bindings::checkBoolean)
PLAIN_SETTER(physics_PhysicsJoint, PhysicsJoint, JOINT, setMaxForce, bindings::checkFloat)
// The joint may be gone once this returns.
PLAIN_ACTION(physics_PhysicsJoint, PhysicsJoint, JOINT, removeFormWorld)
#undef JOINT

const luaL_Reg kJointMethods[] = {
    {"getBodyA", Joint_getBodyA},
    {"getBodyB", Joint_getBodyB},
    {"setEnable", physics_PhysicsJoint_setEnable},
    {"isEnabled", physics_PhysicsJoint_isEnabled},
    {"setCollisionEnable", physics_PhysicsJoint_setCollisionEnable},
    {"setMaxForce", physics_PhysicsJoint_setMaxForce},
    {"removeFormWorld", physics_PhysicsJoint_removeFormWorld},
    {nullptr, nullptr},
};

// --- the world's joints

const char* const kWorld = "cc.PhysicsWorld";

int World_addJoint(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsWorld_addJoint";
    auto* world = bindings::self<PhysicsWorld>(L, kWorld, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsWorld:addJoint", 1);
    lua_pushboolean(L, world->addJoint(bindings::requiredObject<PhysicsJoint>(L, 2, kJoint, fn)));
    return 1;
}

int World_removeJoint(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsWorld_removeJoint";
    auto* world = bindings::self<PhysicsWorld>(L, kWorld, fn);
    const int n = bindings::argumentCount(L);
    // Accepts the joint alone or with a boolean flag. The count error still reports 1 expected.
    if (n != 1 && n != 2) return bindings::wrongArgumentCount(L, "cc.PhysicsWorld:removeJoint", n, 1);
    auto* joint = bindings::requiredObject<PhysicsJoint>(L, 2, kJoint, fn);
    // The flag defaults to true. For example, world:removeJoint(j) passes true and
    // world:removeJoint(j, false) passes false.
    world->removeJoint(joint, n == 2 ? bindings::checkBoolean(L, 3, fn) : true);
    return 0;
}

int World_removeAllJoints(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsWorld_removeAllJoints";
    auto* world = bindings::self<PhysicsWorld>(L, kWorld, fn);
    const int n = bindings::argumentCount(L);
    // Accepts zero arguments or one flag at index 2. A missing flag means true, as in removeJoint.
    if (n > 1) return bindings::wrongArgumentCount(L, "cc.PhysicsWorld:removeAllJoints", n, 0);
    world->removeAllJoints(n == 1 ? bindings::checkBoolean(L, 2, fn) : true);
    return 0;
}

int World_getJoints(lua_State* L) {
    auto* world = bindings::self<PhysicsWorld>(L, kWorld, "lua_cocos2dx_physics_PhysicsWorld_getJoints");
    bindings::expectArgumentCount(L, "cc.PhysicsWorld:getJoints", 0);
    // Builds a new Lua array on each call from the world's current joints.
    pushPhysicsJoints(L, world->getJoints());
    return 1;
}

// Added to the existing cc.PhysicsWorld class by registerPhysicsJointClasses. It is not a class
// row of its own.
const luaL_Reg kWorldJointMethods[] = {
    {"addJoint", World_addJoint},
    {"removeJoint", World_removeJoint},
    {"removeAllJoints", World_removeAllJoints},
    {"getJoints", World_getJoints},
    {nullptr, nullptr},
};

// The joints have no Lua base: they are not reference-counted.
const bindings::ClassRow kJointRows[] = {
    bindings::classRow<PhysicsJoint>(kJoint, "PhysicsJoint", "", kJointMethods),
    bindings::classRow<PhysicsJointFixed>("cc.PhysicsJointFixed", "PhysicsJointFixed", kJoint, kFixedMethods),
    bindings::classRow<PhysicsJointPin>("cc.PhysicsJointPin", "PhysicsJointPin", kJoint, kPinMethods),
    bindings::classRow<PhysicsJointDistance>("cc.PhysicsJointDistance", "PhysicsJointDistance", kJoint,
                                             kDistanceMethods),
    bindings::classRow<PhysicsJointLimit>("cc.PhysicsJointLimit", "PhysicsJointLimit", kJoint, kLimitMethods),
    bindings::classRow<PhysicsJointSpring>("cc.PhysicsJointSpring", "PhysicsJointSpring", kJoint,
                                           kSpringMethods),
    bindings::classRow<PhysicsJointGroove>("cc.PhysicsJointGroove", "PhysicsJointGroove", kJoint,
                                           kGrooveMethods),
    bindings::classRow<PhysicsJointRotarySpring>("cc.PhysicsJointRotarySpring", "PhysicsJointRotarySpring",
                                                 kJoint, kRotarySpringMethods),
    bindings::classRow<PhysicsJointRotaryLimit>("cc.PhysicsJointRotaryLimit", "PhysicsJointRotaryLimit",
                                                kJoint, kRotaryLimitMethods),
    bindings::classRow<PhysicsJointRatchet>("cc.PhysicsJointRatchet", "PhysicsJointRatchet", kJoint,
                                            kRatchetMethods),
    bindings::classRow<PhysicsJointGear>("cc.PhysicsJointGear", "PhysicsJointGear", kJoint, kGearMethods),
    bindings::classRow<PhysicsJointMotor>("cc.PhysicsJointMotor", "PhysicsJointMotor", kJoint, kMotorMethods),
};

}  // namespace

// A null joint becomes nil, so construct failures and empty slots need no separate handling.
void pushPhysicsJoint(lua_State* L, PhysicsJoint* joint) {
    if (!joint) {
        lua_pushnil(L);
        return;
    }
    // The hook is set on every push, so each joint that reaches Lua clears its box when destroyed.
    // Setting the same function again is harmless.
    joint->setDestroyHook(forgetJointBox);
    // The address is boxed under the type name luaTypeNameOf picks from the joint, with kJoint
    // passed along.
    toluafix_pushusertype(L, joint, luaTypeNameOf(joint, kJoint));
}

// Nulls are skipped without advancing the index, so the array has no holes. For example, {j1,
// null, j2} becomes {[1] = j1, [2] = j2}.
void pushPhysicsJoints(lua_State* L, const std::vector<PhysicsJoint*>& joints) {
    lua_newtable(L);
    int index = 0;
    for (PhysicsJoint* joint : joints) {
        if (!joint) continue;
        pushPhysicsJoint(L, joint);
        // The table sits at -2 under the joint just pushed, and rawseti pops the joint.
        lua_rawseti(L, -2, ++index);
    }
}

// kJointRows lists cc.PhysicsJoint before its kinds, which all name it as their base.
int registerPhysicsJointClasses(lua_State* L) {
    bindings::registerClassRows(L, kJointRows);
    bindings::addMethods(L, kWorld, kWorldJointMethods);
    return 0;
}
