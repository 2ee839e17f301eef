// The plain methods of cc.ParticleSystem3D.
#include "ParticleSystem3DMethods.h"

#include "BindingSupport.h"
#include "LuaBasicConversions.h"
#include "PlainMethods.h"

#include "extension/ParticleSystem3D.h"

using cocos2d::extension::ParticleSystem3D;

namespace {

// PS3D is a macro rather than a constant so it can join adjacent string literals: PS3D ":create"
// becomes "cc.ParticleSystem3D:create" at compile time. It is undefined after the last method
// here.
#define PS3D "cc.ParticleSystem3D"

// Creation is handed entirely to createObject, which receives the class name and the label built
// from it. There is no receiver check here.
int ParticleSystem3D_create(lua_State* L) {
    return bindings::createObject<ParticleSystem3D>(L, PS3D, PS3D ":create");
}

// Every generated function shares the prefix extension_ParticleSystem3D, as in
// extension_ParticleSystem3D_startParticleSystem, and the table below must spell each name the
// same way.
PLAIN_ACTION(extension_ParticleSystem3D, ParticleSystem3D, PS3D, startParticleSystem)
PLAIN_ACTION(extension_ParticleSystem3D, ParticleSystem3D, PS3D, stopParticleSystem)
PLAIN_ACTION(extension_ParticleSystem3D, ParticleSystem3D, PS3D, pauseParticleSystem)
PLAIN_ACTION(extension_ParticleSystem3D, ParticleSystem3D, PS3D, resumeParticleSystem)
PLAIN_SETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, setParticleQuota,
             bindings::checkNumberAs<unsigned int>)
PLAIN_GETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, getParticleQuota, bindings::pushInteger)
PLAIN_GETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, getAliveParticleCount, bindings::pushInteger)
PLAIN_SETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, setEmitRate, bindings::checkFloat)
PLAIN_GETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, getEmitRate, bindings::pushNumber)
PLAIN_SETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, setParticleLife, bindings::checkFloat)
PLAIN_GETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, getParticleLife, bindings::pushNumber)
PLAIN_SETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, setParticleSpeed, bindings::checkFloat)
PLAIN_GETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, getParticleSpeed, bindings::pushNumber)
PLAIN_SETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, setParticleDirection, bindings::checkVec3)
PLAIN_GETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, getParticleDirection, vec3ToLua)

// 0 draws points, 1 billboards; any other number is refused.
int ParticleSystem3D_setRenderMode(lua_State* L) {
    // fn comes from PLAIN_FN with the same prefix the macros use, so this hand-written method
    // reports under the same naming scheme as the generated ones.
    const char* fn = PLAIN_FN(extension_ParticleSystem3D, setRenderMode);
    auto* self = bindings::self<ParticleSystem3D>(L, PS3D, fn);
    bindings::expectArgumentCount(L, PS3D ":setRenderMode", 1);
    // The mode is read as a plain int and compared with the two enumerators before any cast, so an
    // unlisted number never reaches setRenderMode as a RenderMode.
    const int mode = bindings::checkInt(L, 2, fn);
    // For example, a mode of 2 equals neither enumerator. The function then returns
    // invalidArguments's result and the system keeps its current mode.
    if (mode != static_cast<int>(ParticleSystem3D::RenderMode::POINTS) &&
        mode != static_cast<int>(ParticleSystem3D::RenderMode::BILLBOARDS))
        return bindings::invalidArguments(L, fn);
    // Only a value that equalled one of the two enumerators gets this far, so the cast always
    // yields one of them.
    self->setRenderMode(static_cast<ParticleSystem3D::RenderMode>(mode));
    return 0;
}

// The render mode goes back out through pushInteger, so scripts read it as an integer, the same
// form setRenderMode accepts.
PLAIN_GETTER(extension_ParticleSystem3D, ParticleSystem3D, PS3D, getRenderMode, bindings::pushInteger)

#undef PS3D

}  // namespace

namespace bindings {

// create and setRenderMode are the hand-written entries; all the rest come from the PLAIN_* lines.
// Each setter sits next to its getter.
const luaL_Reg kParticleSystem3DMethods[] = {
    {"create", ParticleSystem3D_create},
    {"startParticleSystem", extension_ParticleSystem3D_startParticleSystem},
    {"stopParticleSystem", extension_ParticleSystem3D_stopParticleSystem},
    {"pauseParticleSystem", extension_ParticleSystem3D_pauseParticleSystem},
    {"resumeParticleSystem", extension_ParticleSystem3D_resumeParticleSystem},
    {"setParticleQuota", extension_ParticleSystem3D_setParticleQuota},
    {"getParticleQuota", extension_ParticleSystem3D_getParticleQuota},
    {"getAliveParticleCount", extension_ParticleSystem3D_getAliveParticleCount},
    {"setEmitRate", extension_ParticleSystem3D_setEmitRate},
    {"getEmitRate", extension_ParticleSystem3D_getEmitRate},
    {"setParticleLife", extension_ParticleSystem3D_setParticleLife},
    {"getParticleLife", extension_ParticleSystem3D_getParticleLife},
    {"setParticleSpeed", extension_ParticleSystem3D_setParticleSpeed},
    {"getParticleSpeed", extension_ParticleSystem3D_getParticleSpeed},
    {"setParticleDirection", extension_ParticleSystem3D_setParticleDirection},
    {"getParticleDirection", extension_ParticleSystem3D_getParticleDirection},
    {"setRenderMode", ParticleSystem3D_setRenderMode},
    {"getRenderMode", extension_ParticleSystem3D_getRenderMode},
    {nullptr, nullptr},
};

}  // namespace bindings
