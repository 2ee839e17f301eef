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

#include <cstring>
#include <string>

using namespace cocos2d;
using bindings::wrongArgumentCount;

namespace {

// --- blend functions, one generated pair per blend class ---------------------------------------------------

struct BlendClass {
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
    Ref* ref = bindings::self<Ref>(L, c.luaName, function);
    auto* blend = dynamic_cast<BlendProtocol*>(ref);
    if (!blend) luaL_error(L, "invalid 'self' in function '%s'", function);
    return blend;
}

template <int I>
int setBlendFuncTable(lua_State* L) {
    const BlendClass& c = kBlendClasses[I];
    BlendProtocol* self = blendSelf(L, c, c.setFunction);
    if (bindings::argumentCount(L) != 1)
        return wrongArgumentCount(L, (std::string(c.luaName) + ":setBlendFunc").c_str(),
                                  bindings::argumentCount(L), 1);
    BlendFunc f;
    if (!luaToBlendFunc(L, 2, &f)) return bindings::invalidArguments(L, c.setFunction);
    self->setBlendFunc(f);
    return 0;
}

template <int I>
int getBlendFunc(lua_State* L) {
    const BlendClass& c = kBlendClasses[I];
    BlendProtocol* self = blendSelf(L, c, c.getFunction);
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, (std::string(c.luaName) + ":getBlendFunc").c_str(),
                                  bindings::argumentCount(L), 0);
    blendFuncToLua(L, self->getBlendFunc());
    return 1;
}

const lua_CFunction kSetBlendFunc[] = {setBlendFuncTable<0>, setBlendFuncTable<1>, setBlendFuncTable<2>,
                                       setBlendFuncTable<3>, setBlendFuncTable<4>, setBlendFuncTable<5>,
                                       setBlendFuncTable<6>, setBlendFuncTable<7>};
const lua_CFunction kGetBlendFunc[] = {getBlendFunc<0>, getBlendFunc<1>, getBlendFunc<2>, getBlendFunc<3>,
                                       getBlendFunc<4>, getBlendFunc<5>, getBlendFunc<6>, getBlendFunc<7>};
static_assert(sizeof(kSetBlendFunc) / sizeof(kSetBlendFunc[0]) ==
                  sizeof(kBlendClasses) / sizeof(kBlendClasses[0]),
              "one setBlendFunc per blend class");

int blendIndex(const char* luaClass) {
    for (size_t i = 0; luaClass && i < sizeof(kBlendClasses) / sizeof(kBlendClasses[0]); ++i)
        if (std::strcmp(kBlendClasses[i].luaName, luaClass) == 0) return static_cast<int>(i);
    return -1;
}

void addToClass(lua_State* L, const char* luaName, const luaL_Reg* methods) {
    lua_pushstring(L, luaName);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        for (const luaL_Reg* m = methods; m->name; ++m) {
            lua_pushstring(L, m->name);
            lua_pushcfunction(L, m->func);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

// --- creators of the node classes ----------------------------------------------------------------------

template <class T>
int createNode(lua_State* L, const char* luaName) {
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, (std::string(luaName) + ":create").c_str(), bindings::argumentCount(L),
                                  0);
    objectToLua(L, luaName, T::create());
    return 1;
}

int DrawNode_create(lua_State* L) {
    return createNode<DrawNode>(L, "cc.DrawNode");
}
int AtlasNode_create(lua_State* L) {
    return createNode<AtlasNode>(L, "cc.AtlasNode");
}
int MotionStreak_create(lua_State* L) {
    return createNode<MotionStreak>(L, "cc.MotionStreak");
}
int ParticleSystemQuad_create(lua_State* L) {
    return createNode<ParticleSystemQuad>(L, "cc.ParticleSystemQuad");
}
int ParticleBatchNode_create(lua_State* L) {
    return createNode<ParticleBatchNode>(L, "cc.ParticleBatchNode");
}
int LayerColor_create(lua_State* L) {
    return createNode<LayerColor>(L, "cc.LayerColor");
}
int LayerGradient_create(lua_State* L) {
    return createNode<LayerGradient>(L, "cc.LayerGradient");
}

int DrawNode_clear(lua_State* L) {
    auto* self = bindings::self<DrawNode>(L, "cc.DrawNode", "lua_cocos2dx_DrawNode_clear");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.DrawNode:clear", bindings::argumentCount(L), 0);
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
    const char* fn = "lua_cocos2dx_GLProgram_createWithByteArrays";
    if (bindings::argumentCount(L) != 2)
        return wrongArgumentCount(L, "cc.GLProgram:createWithByteArrays", bindings::argumentCount(L), 2);
    const std::string vs = bindings::checkString(L, 2, fn);
    const std::string fs = bindings::checkString(L, 3, fn);
    objectToLua(L, "cc.GLProgram", GLProgram::createWithByteArrays(vs.c_str(), fs.c_str()));
    return 1;
}

int GLProgram_createWithFilenames(lua_State* L) {
    const char* fn = "lua_cocos2dx_GLProgram_createWithFilenames";
    if (bindings::argumentCount(L) != 2)
        return wrongArgumentCount(L, "cc.GLProgram:createWithFilenames", bindings::argumentCount(L), 2);
    const std::string vs = bindings::checkString(L, 2, fn);
    const std::string fs = bindings::checkString(L, 3, fn);
    objectToLua(L, "cc.GLProgram", GLProgram::createWithFilenames(vs, fs));
    return 1;
}

int GLProgram_link(lua_State* L) {
    auto* self = bindings::self<GLProgram>(L, "cc.GLProgram", "lua_cocos2dx_GLProgram_link");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.GLProgram:link", bindings::argumentCount(L), 0);
    lua_pushboolean(L, self->link());
    return 1;
}

int GLProgram_use(lua_State* L) {
    auto* self = bindings::self<GLProgram>(L, "cc.GLProgram", "lua_cocos2dx_GLProgram_use");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.GLProgram:use", bindings::argumentCount(L), 0);
    self->use();
    return 0;
}

int GLProgram_getUniformLocation(lua_State* L) {
    const char* fn = "lua_cocos2dx_GLProgram_getUniformLocation";
    auto* self = bindings::self<GLProgram>(L, "cc.GLProgram", fn);
    if (bindings::argumentCount(L) != 1)
        return wrongArgumentCount(L, "cc.GLProgram:getUniformLocation", bindings::argumentCount(L), 1);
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
    if (bindings::argumentCount(L) != 1)
        return wrongArgumentCount(L, "cc.GLProgramState:getOrCreateWithGLProgram", bindings::argumentCount(L),
                                  1);
    GLProgram* program = bindings::checkObject<GLProgram>(L, 2, "cc.GLProgram", fn);
    objectToLua(L, "cc.GLProgramState", GLProgramState::getOrCreateWithGLProgram(program));
    return 1;
}

const luaL_Reg kGLProgramStateMethods[] = {
    {"getOrCreateWithGLProgram", GLProgramState_getOrCreateWithGLProgram}, {nullptr, nullptr}};

// --- textures ------------------------------------------------------------------------------------------

int Texture2D_getName(lua_State* L) {
    auto* self = bindings::self<Texture2D>(L, "cc.Texture2D", "lua_cocos2dx_Texture2D_getName");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Texture2D:getName", bindings::argumentCount(L), 0);
    lua_pushnumber(L, self->getName());
    return 1;
}

int Texture2D_getPixelsWide(lua_State* L) {
    auto* self = bindings::self<Texture2D>(L, "cc.Texture2D", "lua_cocos2dx_Texture2D_getPixelsWide");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Texture2D:getPixelsWide", bindings::argumentCount(L), 0);
    lua_pushinteger(L, self->getPixelsWide());
    return 1;
}

int Texture2D_getPixelsHigh(lua_State* L) {
    auto* self = bindings::self<Texture2D>(L, "cc.Texture2D", "lua_cocos2dx_Texture2D_getPixelsHigh");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Texture2D:getPixelsHigh", bindings::argumentCount(L), 0);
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
    if (bindings::argumentCount(L) != 1)
        return wrongArgumentCount(L, "cc.TextureCache:addImage", bindings::argumentCount(L), 1);
    objectToLua(L, "cc.Texture2D", self->addImage(bindings::checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kTextureCacheMethods[] = {{"addImage", TextureCache_addImage}, {nullptr, nullptr}};

int Director_getTextureCache(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getTextureCache");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Director:getTextureCache", bindings::argumentCount(L), 0);
    objectToLua(L, "cc.TextureCache", self->getTextureCache());
    return 1;
}

const luaL_Reg kDirectorRenderMethods[] = {{"getTextureCache", Director_getTextureCache}, {nullptr, nullptr}};

#define ROW(T, lua, shortName, base, methods) \
    { lua, shortName, base, &typeid(T), nullptr, methods }

// Bases before derived classes; cc.Ref, cc.Node and cc.Layer come from the core rows.
const bindings::ClassRow kRenderRows[] = {
    ROW(GLProgram, "cc.GLProgram", "GLProgram", "cc.Ref", kGLProgramMethods),
    ROW(GLProgramState, "cc.GLProgramState", "GLProgramState", "cc.Ref", kGLProgramStateMethods),
    ROW(Texture2D, "cc.Texture2D", "Texture2D", "cc.Ref", kTexture2DMethods),
    ROW(TextureCache, "cc.TextureCache", "TextureCache", "cc.Ref", kTextureCacheMethods),
    ROW(DrawNode, "cc.DrawNode", "DrawNode", "cc.Node", kDrawNodeMethods),
    ROW(AtlasNode, "cc.AtlasNode", "AtlasNode", "cc.Node", kAtlasNodeMethods),
    ROW(MotionStreak, "cc.MotionStreak", "MotionStreak", "cc.Node", kMotionStreakMethods),
    ROW(ParticleSystem, "cc.ParticleSystem", "ParticleSystem", "cc.Node", nullptr),
    ROW(ParticleSystemQuad, "cc.ParticleSystemQuad", "ParticleSystemQuad", "cc.ParticleSystem",
        kParticleSystemQuadMethods),
    ROW(ParticleBatchNode, "cc.ParticleBatchNode", "ParticleBatchNode", "cc.Node", kParticleBatchNodeMethods),
    ROW(LayerColor, "cc.LayerColor", "LayerColor", "cc.Layer", kLayerColorMethods),
    ROW(LayerGradient, "cc.LayerGradient", "LayerGradient", "cc.LayerColor", kLayerGradientMethods),
};

}  // namespace

namespace bindings {

lua_CFunction generatedSetBlendFunc(const char* luaClass) {
    const int i = blendIndex(luaClass);
    return i < 0 ? nullptr : kSetBlendFunc[i];
}

void addBlendMethods(lua_State* L, const char* luaClass) {
    const int i = blendIndex(luaClass);
    if (i < 0) return;
    const luaL_Reg methods[] = {
        {"setBlendFunc", kSetBlendFunc[i]}, {"getBlendFunc", kGetBlendFunc[i]}, {nullptr, nullptr}};
    addToClass(L, luaClass, methods);
}

int registerRenderClasses(lua_State* L) {
    if (!L) return 0;
    registerClassRows(L, kRenderRows);
    for (const char* c : {"cc.AtlasNode", "cc.DrawNode", "cc.LayerColor", "cc.MotionStreak",
                          "cc.ParticleBatchNode", "cc.ParticleSystem"})
        addBlendMethods(L, c);
    addToClass(L, "cc.Director", kDirectorRenderMethods);
    return 0;
}

}  // namespace bindings
