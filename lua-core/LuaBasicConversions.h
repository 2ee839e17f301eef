// Engine values read from Lua arguments (luaTo...) and pushed to Lua (...ToLua): scalars and records.
// Readers never raise: they report failure by their result and leave the stack as they found it; fields read
// before a failure stay written. Writers push exactly one value (nothing for a null state).
#pragma once

#include "LuaObjectConversions.h"

#include "base/Types.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

#include <lua.hpp>

#include <cstdint>
#include <string>

// Scalars.
bool luaToBoolean(lua_State* L, int lo, bool* out);
// Out of the signed 32-bit range (and NaN): -2147483648.
bool luaToInt32(lua_State* L, int lo, int* out);
bool luaToLong(lua_State* L, int lo, long* out);
bool luaToSsize(lua_State* L, int lo, ssize_t* out);
// Saturates beyond the 64-bit range; NaN gives 0.
bool luaToInt64(lua_State* L, int lo, long long* out);
// The low 32 bits of the number truncated to 64 bits.
bool luaToUint32(lua_State* L, int lo, unsigned int* out);
bool luaToSizeT(lua_State* L, int lo, size_t* out);
// Only the low 8 bits: opacity and alpha setters and one-byte fields.
bool luaToUint16(lua_State* L, int lo, uint16_t* out);
bool luaToUshort(lua_State* L, int lo, unsigned short* out);
bool luaToNumber(lua_State* L, int lo, double* out);
// Strings, numbers (as their text) and nil (the empty text); embedded zero bytes are kept.
bool luaToString(lua_State* L, int lo, std::string* out);
bool luaToCStringOrEmpty(lua_State* L, int lo, std::string* out);

// Records.
bool luaToVec2(lua_State* L, int lo, cocos2d::Vec2* out);
bool luaToVec3(lua_State* L, int lo, cocos2d::Vec3* out);
bool luaToVec4(lua_State* L, int lo, cocos2d::Vec4* out);
bool luaToQuaternion(lua_State* L, int lo, cocos2d::Quaternion* out);
bool luaToSize(lua_State* L, int lo, cocos2d::Size* out);
bool luaToRect(lua_State* L, int lo, cocos2d::Rect* out);
bool luaToTex2F(lua_State* L, int lo, cocos2d::Tex2F* out);
bool luaToBlendFunc(lua_State* L, int lo, cocos2d::BlendFunc* out);
bool luaToAffineTransform(lua_State* L, int lo, cocos2d::AffineTransform* out);
bool luaToColor3B(lua_State* L, int lo, cocos2d::Color3B* out);
bool luaToColor4B(lua_State* L, int lo, cocos2d::Color4B* out);
bool luaToColor4F(lua_State* L, int lo, cocos2d::Color4F* out);
bool luaToMat4(lua_State* L, int lo, cocos2d::Mat4* out);
bool luaToPhysicsMaterial(lua_State* L, int lo, cocos2d::PhysicsMaterial* out);
bool luaToTexParams(lua_State* L, int lo, cocos2d::TexParams* out);
bool luaToMeshVertexAttrib(lua_State* L, int lo, cocos2d::MeshVertexAttrib* out);
bool luaToUniform(lua_State* L, int lo, cocos2d::Uniform* out);
bool luaToVertexAttrib(lua_State* L, int lo, cocos2d::VertexAttrib* out);
bool luaToV3F_C4B_T2F(lua_State* L, int lo, cocos2d::V3F_C4B_T2F* out);
// The custom glyph text is copied: the configuration outlives the script's string.
bool luaToTTFConfig(lua_State* L, int lo, cocos2d::TTFConfig* out);
bool luaToFontDefinition(lua_State* L, int lo, cocos2d::FontDefinition* out);
bool luaToAnimationInfo(lua_State* L, int lo, cocostudio::timeline::AnimationInfo* out);
bool luaToNavMeshAgentParam(lua_State* L, int lo, cocos2d::NavMeshAgentParam* out);
bool luaToOffMeshLinkData(lua_State* L, int lo, cocos2d::OffMeshLinkData* out);

void vec2ToLua(lua_State* L, const cocos2d::Vec2& v);
void vec3ToLua(lua_State* L, const cocos2d::Vec3& v);
void vec4ToLua(lua_State* L, const cocos2d::Vec4& v);
void quaternionToLua(lua_State* L, const cocos2d::Quaternion& q);
void sizeToLua(lua_State* L, const cocos2d::Size& s);
void rectToLua(lua_State* L, const cocos2d::Rect& r);
void color3BToLua(lua_State* L, const cocos2d::Color3B& c);
void color4BToLua(lua_State* L, const cocos2d::Color4B& c);
void color4FToLua(lua_State* L, const cocos2d::Color4F& c);
void affineTransformToLua(lua_State* L, const cocos2d::AffineTransform& t);
void blendFuncToLua(lua_State* L, const cocos2d::BlendFunc& f);
void mat4ToLua(lua_State* L, const cocos2d::Mat4& m);
void physicsMaterialToLua(lua_State* L, const cocos2d::PhysicsMaterial& m);
void texParamsToLua(lua_State* L, const cocos2d::TexParams& p);
void meshVertexAttribToLua(lua_State* L, const cocos2d::MeshVertexAttrib& a);
void uniformToLua(lua_State* L, const cocos2d::Uniform& u);
void vertexAttribToLua(lua_State* L, const cocos2d::VertexAttrib& a);
void ttfConfigToLua(lua_State* L, const cocos2d::TTFConfig& c);
void fontDefinitionToLua(lua_State* L, const cocos2d::FontDefinition& d);
void physicsContactDataToLua(lua_State* L, const cocos2d::PhysicsContactData* data);
void animationInfoToLua(lua_State* L, const cocostudio::timeline::AnimationInfo& info);
void navMeshAgentParamToLua(lua_State* L, const cocos2d::NavMeshAgentParam& p);
void offMeshLinkDataToLua(lua_State* L, const cocos2d::OffMeshLinkData& d);
