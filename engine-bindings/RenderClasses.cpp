// Class rows and plain methods of the drawing classes: GL programs and their states, textures and their
// cache, the draw node and the nodes that hold a blend function.
#include "RenderClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "2d/BlendNodes.h"
#include "2d/DrawNode.h"
#include "2d/LayerColor.h"
#include "2d/LayerGradient.h"
#include "base/Director.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace cocos2d;
using bindings::wrongArgumentCount;

namespace {

// --- blend functions, one generated pair per blend class ---------------------------------------------------

struct BlendClass {
    // The Lua class both checks the receiver and starts the count-error name. The two function
    // names appear in the invalid-self and invalid-arguments errors.
    const char* luaName;
    const char* setFunction;
    const char* getFunction;
};

const BlendClass kBlendClasses[] = {
    {"cc.AtlasNode", "lua_cocos2dx_AtlasNode_setBlendFunc", "lua_cocos2dx_AtlasNode_getBlendFunc"},
    {"cc.DrawNode", "lua_cocos2dx_DrawNode_setBlendFunc", "lua_cocos2dx_DrawNode_getBlendFunc"},
    {"cc.LayerColor", "lua_cocos2dx_LayerColor_setBlendFunc", "lua_cocos2dx_LayerColor_getBlendFunc"},
    {"cc.MotionStreak", "lua_cocos2dx_MotionStreak_setBlendFunc", "lua_cocos2dx_MotionStreak_getBlendFunc"},
    {"cc.ParticleBatchNode", "lua_cocos2dx_ParticleBatchNode_setBlendFunc",
     "lua_cocos2dx_ParticleBatchNode_getBlendFunc"},
    {"cc.ParticleSystem", "lua_cocos2dx_ParticleSystem_setBlendFunc",
     "lua_cocos2dx_ParticleSystem_getBlendFunc"},
    {"cc.Sprite", "lua_cocos2dx_Sprite_setBlendFunc", "lua_cocos2dx_Sprite_getBlendFunc"},
    {"cc.SpriteBatchNode", "lua_cocos2dx_SpriteBatchNode_setBlendFunc",
     "lua_cocos2dx_SpriteBatchNode_getBlendFunc"},
};

// The receiver's blend interface; raises the invalid-self error for anything else.
BlendProtocol* blendSelf(lua_State* L, const BlendClass& c, const char* function) {
    // The receiver is checked as a cc.Ref of c.luaName and then cast to BlendProtocol, because
    // these classes share that interface rather than one Lua base.
    Ref* ref = bindings::self<Ref>(L, c.luaName, function);
    auto* blend = dynamic_cast<BlendProtocol*>(ref);
    // luaL_error does not return, so the null blend is never handed back.
    if (!blend) luaL_error(L, "invalid 'self' in function '%s'", function);
    return blend;
}

// The count error names "<class>:<method>". Built on the stack: the Lua error that follows skips destructors.
int blendCountError(lua_State* L, const BlendClass& c, const char* method, int expected) {
    // The longest name built here is "cc.ParticleBatchNode:setBlendFunc" at 33 characters, well
    // under 96. snprintf would truncate anything longer rather than overflow.
    char name[96];
    // method already carries its colon. For example, "cc.Sprite" and ":getBlendFunc" give
    // "cc.Sprite:getBlendFunc".
    std::snprintf(name, sizeof name, "%s%s", c.luaName, method);
    return wrongArgumentCount(L, name, bindings::argumentCount(L), expected);
}

template <int I>
int setBlendFuncTable(lua_State* L) {
    const BlendClass& c = kBlendClasses[I];
    BlendProtocol* self = blendSelf(L, c, c.setFunction);
    // The receiver is checked first, so an invalid self outranks a wrong count.
    if (bindings::argumentCount(L) != 1) return blendCountError(L, c, ":setBlendFunc", 1);
    BlendFunc f;
    // luaToBlendFunc reads the table at index 2. If it fails, the receiver's blend function is
    // left unchanged.
    if (!luaToBlendFunc(L, 2, &f)) return bindings::invalidArguments(L, c.setFunction);
    self->setBlendFunc(f);
    return 0;
}

template <int I>
int getBlendFunc(lua_State* L) {
    const BlendClass& c = kBlendClasses[I];
    BlendProtocol* self = blendSelf(L, c, c.getFunction);
    if (bindings::argumentCount(L) != 0) return blendCountError(L, c, ":getBlendFunc", 0);
    blendFuncToLua(L, self->getBlendFunc());
    return 1;
}

const lua_CFunction kSetBlendFunc[] = {setBlendFuncTable<0>, setBlendFuncTable<1>, setBlendFuncTable<2>,
                                       setBlendFuncTable<3>, setBlendFuncTable<4>, setBlendFuncTable<5>,
                                       setBlendFuncTable<6>, setBlendFuncTable<7>};
const lua_CFunction kGetBlendFunc[] = {getBlendFunc<0>, getBlendFunc<1>, getBlendFunc<2>, getBlendFunc<3>,
                                       getBlendFunc<4>, getBlendFunc<5>, getBlendFunc<6>, getBlendFunc<7>};
// Adding a blend class without a matching set function stops compilation here.
static_assert(sizeof(kSetBlendFunc) / sizeof(kSetBlendFunc[0]) ==
                  sizeof(kBlendClasses) / sizeof(kBlendClasses[0]),
              "one setBlendFunc per blend class");

// A linear strcmp search. A null or unknown class name gives -1, and the loop condition stops a
// null name from reaching strcmp.
int blendIndex(const char* luaClass) {
    for (size_t i = 0; luaClass && i < sizeof(kBlendClasses) / sizeof(kBlendClasses[0]); ++i)
        if (std::strcmp(kBlendClasses[i].luaName, luaClass) == 0) return static_cast<int>(i);
    return -1;
}

// --- creators of the node classes ----------------------------------------------------------------------

int DrawNode_create(lua_State* L) {
    // createObject is given the Lua type and the "cc.DrawNode:create" name for its errors; the
    // other creators follow the same pattern for their own class.
    return bindings::createObject<DrawNode>(L, "cc.DrawNode", "cc.DrawNode:create");
}
int AtlasNode_create(lua_State* L) {
    return bindings::createObject<AtlasNode>(L, "cc.AtlasNode", "cc.AtlasNode:create");
}
int MotionStreak_create(lua_State* L) {
    return bindings::createObject<MotionStreak>(L, "cc.MotionStreak", "cc.MotionStreak:create");
}
int ParticleSystemQuad_create(lua_State* L) {
    return bindings::createObject<ParticleSystemQuad>(L, "cc.ParticleSystemQuad",
                                                      "cc.ParticleSystemQuad:create");
}
int ParticleBatchNode_create(lua_State* L) {
    return bindings::createObject<ParticleBatchNode>(L, "cc.ParticleBatchNode",
                                                     "cc.ParticleBatchNode:create");
}
int LayerColor_create(lua_State* L) {
    return bindings::createObject<LayerColor>(L, "cc.LayerColor", "cc.LayerColor:create");
}
int LayerGradient_create(lua_State* L) {
    return bindings::createObject<LayerGradient>(L, "cc.LayerGradient", "cc.LayerGradient:create");
}

// clear takes no argument, and the receiver must be a cc.DrawNode.
int DrawNode_clear(lua_State* L) {
    auto* self = bindings::self<DrawNode>(L, "cc.DrawNode", "lua_cocos2dx_DrawNode_clear");
    bindings::expectArgumentCount(L, "cc.DrawNode:clear", 0);
    self->clear();
    return 0;
}

const luaL_Reg kDrawNodeMethods[] = {
    {"create", DrawNode_create}, {"clear", DrawNode_clear}, {nullptr, nullptr}};
const luaL_Reg kAtlasNodeMethods[] = {{"create", AtlasNode_create}, {nullptr, nullptr}};
const luaL_Reg kMotionStreakMethods[] = {{"create", MotionStreak_create}, {nullptr, nullptr}};
const luaL_Reg kParticleSystemQuadMethods[] = {{"create", ParticleSystemQuad_create}, {nullptr, nullptr}};
const luaL_Reg kParticleBatchNodeMethods[] = {{"create", ParticleBatchNode_create}, {nullptr, nullptr}};
const luaL_Reg kLayerColorMethods[] = {{"create", LayerColor_create}, {nullptr, nullptr}};
const luaL_Reg kLayerGradientMethods[] = {{"create", LayerGradient_create}, {nullptr, nullptr}};

// --- GL programs ---------------------------------------------------------------------------------------

int GLProgram_createWithByteArrays(lua_State* L) {
    // The factories take no receiver. The two sources sit at indices 2 and 3 after the class
    // table, and the count excludes index 1.
    const char* fn = "lua_cocos2dx_GLProgram_createWithByteArrays";
    bindings::expectArgumentCount(L, "cc.GLProgram:createWithByteArrays", 2);
    // Both sources are copied into std::string before the call, so the c_str pointers stay valid
    // for all of createWithByteArrays.
    const std::string vs = bindings::checkString(L, 2, fn);
    const std::string fs = bindings::checkString(L, 3, fn);
    objectToLua(L, "cc.GLProgram", GLProgram::createWithByteArrays(vs.c_str(), fs.c_str()));
    return 1;
}

int GLProgram_createWithFilenames(lua_State* L) {
    const char* fn = "lua_cocos2dx_GLProgram_createWithFilenames";
    bindings::expectArgumentCount(L, "cc.GLProgram:createWithFilenames", 2);
    const std::string vs = bindings::checkString(L, 2, fn);
    const std::string fs = bindings::checkString(L, 3, fn);
    // Unlike createWithByteArrays, this passes the two strings themselves rather than C pointers.
    objectToLua(L, "cc.GLProgram", GLProgram::createWithFilenames(vs, fs));
    return 1;
}

int GLProgram_link(lua_State* L) {
    auto* self = bindings::self<GLProgram>(L, "cc.GLProgram", "lua_cocos2dx_GLProgram_link");
    bindings::expectArgumentCount(L, "cc.GLProgram:link", 0);
    // The script gets link's boolean result directly.
    lua_pushboolean(L, self->link());
    return 1;
}

int GLProgram_use(lua_State* L) {
    auto* self = bindings::self<GLProgram>(L, "cc.GLProgram", "lua_cocos2dx_GLProgram_use");
    bindings::expectArgumentCount(L, "cc.GLProgram:use", 0);
    self->use();
    return 0;
}

int GLProgram_getUniformLocation(lua_State* L) {
    const char* fn = "lua_cocos2dx_GLProgram_getUniformLocation";
    auto* self = bindings::self<GLProgram>(L, "cc.GLProgram", fn);
    bindings::expectArgumentCount(L, "cc.GLProgram:getUniformLocation", 1);
    // The name is read at index 2 and the location is pushed as an integer.
    lua_pushinteger(L, self->getUniformLocation(bindings::checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kGLProgramMethods[] = {
    {"createWithByteArrays", GLProgram_createWithByteArrays},
    {"createWithFilenames", GLProgram_createWithFilenames},
    {"link", GLProgram_link},
    {"use", GLProgram_use},
    {"getUniformLocation", GLProgram_getUniformLocation},
    {nullptr, nullptr},
};

int GLProgramState_getOrCreateWithGLProgram(lua_State* L) {
    const char* fn = "lua_cocos2dx_GLProgramState_getOrCreateWithGLProgram";
    bindings::expectArgumentCount(L, "cc.GLProgramState:getOrCreateWithGLProgram", 1);
    // The program is read as a cc.GLProgram argument at index 2, not as a receiver.
    GLProgram* program = bindings::checkObject<GLProgram>(L, 2, "cc.GLProgram", fn);
    objectToLua(L, "cc.GLProgramState", GLProgramState::getOrCreateWithGLProgram(program));
    return 1;
}

const luaL_Reg kGLProgramStateMethods[] = {
    {"getOrCreateWithGLProgram", GLProgramState_getOrCreateWithGLProgram}, {nullptr, nullptr}};

// --- textures ------------------------------------------------------------------------------------------

int Texture2D_getName(lua_State* L) {
    auto* self = bindings::self<Texture2D>(L, "cc.Texture2D", "lua_cocos2dx_Texture2D_getName");
    bindings::expectArgumentCount(L, "cc.Texture2D:getName", 0);
    // getName is pushed as a Lua number, while the pixel sizes below are pushed as integers.
    lua_pushnumber(L, self->getName());
    return 1;
}

int Texture2D_getPixelsWide(lua_State* L) {
    auto* self = bindings::self<Texture2D>(L, "cc.Texture2D", "lua_cocos2dx_Texture2D_getPixelsWide");
    bindings::expectArgumentCount(L, "cc.Texture2D:getPixelsWide", 0);
    lua_pushinteger(L, self->getPixelsWide());
    return 1;
}

int Texture2D_getPixelsHigh(lua_State* L) {
    auto* self = bindings::self<Texture2D>(L, "cc.Texture2D", "lua_cocos2dx_Texture2D_getPixelsHigh");
    bindings::expectArgumentCount(L, "cc.Texture2D:getPixelsHigh", 0);
    lua_pushinteger(L, self->getPixelsHigh());
    return 1;
}

const luaL_Reg kTexture2DMethods[] = {{"getName", Texture2D_getName},
                                      {"getPixelsWide", Texture2D_getPixelsWide},
                                      {"getPixelsHigh", Texture2D_getPixelsHigh},
                                      {nullptr, nullptr}};

int TextureCache_addImage(lua_State* L) {
    const char* fn = "lua_cocos2dx_TextureCache_addImage";
    auto* self = bindings::self<TextureCache>(L, "cc.TextureCache", fn);
    bindings::expectArgumentCount(L, "cc.TextureCache:addImage", 1);
    // The path is read at index 2, and the cache's texture is pushed as a cc.Texture2D.
    objectToLua(L, "cc.Texture2D", self->addImage(bindings::checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kTextureCacheMethods[] = {{"addImage", TextureCache_addImage}, {nullptr, nullptr}};

int Director_getTextureCache(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getTextureCache");
    bindings::expectArgumentCount(L, "cc.Director:getTextureCache", 0);
    objectToLua(L, "cc.TextureCache", self->getTextureCache());
    return 1;
}

// Added to cc.Director, which comes from the core rows, by registerRenderClasses.
const luaL_Reg kDirectorRenderMethods[] = {{"getTextureCache", Director_getTextureCache}, {nullptr, nullptr}};

// Bases before derived classes; cc.Ref, cc.Node and cc.Layer come from the core rows.
const bindings::ClassRow kRenderRows[] = {
    bindings::classRow<GLProgram>("cc.GLProgram", "GLProgram", "cc.Ref", kGLProgramMethods),
    bindings::classRow<GLProgramState>("cc.GLProgramState", "GLProgramState", "cc.Ref",
                                       kGLProgramStateMethods),
    bindings::classRow<Texture2D>("cc.Texture2D", "Texture2D", "cc.Ref", kTexture2DMethods),
    bindings::classRow<TextureCache>("cc.TextureCache", "TextureCache", "cc.Ref", kTextureCacheMethods),
    bindings::classRow<DrawNode>("cc.DrawNode", "DrawNode", "cc.Node", kDrawNodeMethods),
    bindings::classRow<AtlasNode>("cc.AtlasNode", "AtlasNode", "cc.Node", kAtlasNodeMethods),
    bindings::classRow<MotionStreak>("cc.MotionStreak", "MotionStreak", "cc.Node", kMotionStreakMethods),
    bindings::classRow<ParticleSystem>("cc.ParticleSystem", "ParticleSystem", "cc.Node", nullptr),
    bindings::classRow<ParticleSystemQuad>("cc.ParticleSystemQuad", "ParticleSystemQuad", "cc.ParticleSystem",
                                           kParticleSystemQuadMethods),
    bindings::classRow<ParticleBatchNode>("cc.ParticleBatchNode", "ParticleBatchNode", "cc.Node",
                                          kParticleBatchNodeMethods),
    bindings::classRow<LayerColor>("cc.LayerColor", "LayerColor", "cc.Layer", kLayerColorMethods),
    bindings::classRow<LayerGradient>("cc.LayerGradient", "LayerGradient", "cc.LayerColor",
                                      kLayerGradientMethods),
};

}  // namespace

namespace bindings {

// Gives the class's set function, or nullptr for a null or unknown name.
lua_CFunction generatedSetBlendFunc(const char* luaClass) {
    const int i = blendIndex(luaClass);
    return i < 0 ? nullptr : kSetBlendFunc[i];
}

// An unknown class adds nothing, and no error is raised.
void addBlendMethods(lua_State* L, const char* luaClass) {
    const int i = blendIndex(luaClass);
    if (i < 0) return;
    // The pair for entry i is built on the stack and handed to addMethods, which attaches it to
    // luaClass.
    const luaL_Reg methods[] = {
        {"setBlendFunc", kSetBlendFunc[i]}, {"getBlendFunc", kGetBlendFunc[i]}, {nullptr, nullptr}};
    bindings::addMethods(L, luaClass, methods);
}

// The rows are registered first, so the classes the loop names exist before their blend methods
// are added.
int registerRenderClasses(lua_State* L) {
    registerClassRows(L, kRenderRows);
    // The loop covers six of the eight blend classes. cc.Sprite and cc.SpriteBatchNode get no pair
    // from it, and their functions are reached only through generatedSetBlendFunc and
    // addBlendMethods.
    for (const char* c : {"cc.AtlasNode", "cc.DrawNode", "cc.LayerColor", "cc.MotionStreak",
                          "cc.ParticleBatchNode", "cc.ParticleSystem"})
        addBlendMethods(L, c);
    // getTextureCache is attached to cc.Director, and its result is pushed as cc.TextureCache.
    bindings::addMethods(L, "cc.Director", kDirectorRenderMethods);
    return 0;
}

}  // namespace bindings
