// Class rows of sprites, sprite frames and animations, sprite batches, labels, polygons, property files and
// tile maps, with the plain methods scripts use to make and read them.
#include "SpriteClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "LuaNumbers.h"
#include "PlainMethods.h"
#include "RenderClasses.h"

#include "2d/Animation.h"
#include "2d/AutoPolygon.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/TMXLayer.h"
#include "2d/TMXTiledMap.h"
#include "base/Properties.h"

using namespace cocos2d;
using bindings::wrongArgumentCount;

namespace {

// registerSpriteClasses adds this method onto cc.Node, which comes from the core rows, instead of
// giving it a row here.
int Node_getContentSize(lua_State* L) {
    auto* self = bindings::self<Node>(L, "cc.Node", "lua_cocos2dx_Node_getContentSize");
    bindings::expectArgumentCount(L, "cc.Node:getContentSize", 0);
    sizeToLua(L, self->getContentSize());
    return 1;
}

// addMethods merges this table into cc.Node in registerSpriteClasses.
const luaL_Reg kNodeMethods[] = {{"getContentSize", Node_getContentSize}, {nullptr, nullptr}};

// Takes a file and an optional capacity. With ("a.png"), n is 1 and the capacity is
// SpriteBatchNode::DEFAULT_CAPACITY. With ("a.png", 50), the capacity 50 is read from slot 3.
int SpriteBatchNode_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_SpriteBatchNode_create";
    int n = bindings::argumentCount(L);
    // Any count other than 1 or 2 is reported before any argument is read.
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.SpriteBatchNode:create", n, 1);
    // The file is read into a local before the capacity. This fixes the order of the two checks,
    // because the evaluation order of arguments within a single call is unspecified.
    const std::string file = bindings::checkString(L, 2, fn);
    ssize_t capacity = n == 2 ? bindings::checkInt(L, 3, fn) : SpriteBatchNode::DEFAULT_CAPACITY;
    objectToLua(L, "cc.SpriteBatchNode", SpriteBatchNode::create(file, capacity));
    return 1;
}

const luaL_Reg kSpriteBatchNodeMethods[] = {{"create", SpriteBatchNode_create}, {nullptr, nullptr}};

// Takes exactly one string, which is passed to TMXTiledMap::create. The result is pushed as
// cc.TMXTiledMap.
int TMXTiledMap_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_TMXTiledMap_create";
    bindings::expectArgumentCount(L, "cc.TMXTiledMap:create", 1);
    objectToLua(L, "cc.TMXTiledMap", TMXTiledMap::create(bindings::checkString(L, 2, fn)));
    return 1;
}

// Both strings are required. The one in slot 2 goes first to createWithXML, and the one in slot 3
// is passed unchanged as the second parameter.
int TMXTiledMap_createWithXML(lua_State* L) {
    const char* fn = "lua_cocos2dx_TMXTiledMap_createWithXML";
    bindings::expectArgumentCount(L, "cc.TMXTiledMap:createWithXML", 2);
    // Reading slot 2 into a named local makes its check come before slot 3's. The two reads are
    // not left to unspecified argument evaluation order.
    const std::string xml = bindings::checkString(L, 2, fn);
    objectToLua(L, "cc.TMXTiledMap", TMXTiledMap::createWithXML(xml, bindings::checkString(L, 3, fn)));
    return 1;
}

// Looks the layer up by the name in slot 2 and pushes whatever getLayer returns under the
// cc.TMXLayer class name.
int TMXTiledMap_getLayer(lua_State* L) {
    const char* fn = "lua_cocos2dx_TMXTiledMap_getLayer";
    auto* self = bindings::self<TMXTiledMap>(L, "cc.TMXTiledMap", fn);
    bindings::expectArgumentCount(L, "cc.TMXTiledMap:getLayer", 1);
    objectToLua(L, "cc.TMXLayer", self->getLayer(bindings::checkString(L, 2, fn)));
    return 1;
}

// The map size goes out through sizeToLua. Scripts get the same form as from
// cc.Node:getContentSize.
int TMXTiledMap_getMapSize(lua_State* L) {
    auto* self = bindings::self<TMXTiledMap>(L, "cc.TMXTiledMap", "lua_cocos2dx_TMXTiledMap_getMapSize");
    bindings::expectArgumentCount(L, "cc.TMXTiledMap:getMapSize", 0);
    sizeToLua(L, self->getMapSize());
    return 1;
}

// Like getMapSize, but for the size of a single tile.
int TMXTiledMap_getTileSize(lua_State* L) {
    auto* self = bindings::self<TMXTiledMap>(L, "cc.TMXTiledMap", "lua_cocos2dx_TMXTiledMap_getTileSize");
    bindings::expectArgumentCount(L, "cc.TMXTiledMap:getTileSize", 0);
    sizeToLua(L, self->getTileSize());
    return 1;
}

// Mixes the class-level creators with instance getters. Every entry is reached as
// cc.TMXTiledMap:name.
const luaL_Reg kTMXTiledMapMethods[] = {
    {"create", TMXTiledMap_create},           {"createWithXML", TMXTiledMap_createWithXML},
    {"getLayer", TMXTiledMap_getLayer},       {"getMapSize", TMXTiledMap_getMapSize},
    {"getTileSize", TMXTiledMap_getTileSize}, {nullptr, nullptr},
};

// lua_pushstring stops at the first NUL byte. A layer name holding one reaches Lua cut short,
// unlike Label_getString, which pushes the exact length.
int TMXLayer_getLayerName(lua_State* L) {
    auto* self = bindings::self<TMXLayer>(L, "cc.TMXLayer", "lua_cocos2dx_TMXLayer_getLayerName");
    bindings::expectArgumentCount(L, "cc.TMXLayer:getLayerName", 0);
    lua_pushstring(L, self->getLayerName().c_str());
    return 1;
}

// The layer size goes out through sizeToLua, the same conversion used for the map sizes.
int TMXLayer_getLayerSize(lua_State* L) {
    auto* self = bindings::self<TMXLayer>(L, "cc.TMXLayer", "lua_cocos2dx_TMXLayer_getLayerSize");
    bindings::expectArgumentCount(L, "cc.TMXLayer:getLayerSize", 0);
    sizeToLua(L, self->getLayerSize());
    return 1;
}

// The layer's row lists cc.SpriteBatchNode as its parent, so these two getters are added on top of
// the batch node's methods.
const luaL_Reg kTMXLayerMethods[] = {
    {"getLayerName", TMXLayer_getLayerName},
    {"getLayerSize", TMXLayer_getLayerSize},
    {nullptr, nullptr},
};

// --- cc.Label
// -----------------------------------------------------------------------------------------------

Label* labelSelf(lua_State* L, const char* fn) {
    // Shared lookup of the cc.Label receiver. Each label method then passes only its own function
    // name for error reports.
    return bindings::self<Label>(L, "cc.Label", fn);
}

// Requires text, a font name and a size, in that order. The text and font are read into locals
// first, so their checks come before the float in slot 4.
int Label_createWithSystemFont(lua_State* L) {
    const char* fn = "lua_cocos2dx_Label_createWithSystemFont";
    bindings::expectArgumentCount(L, "cc.Label:createWithSystemFont", 3);
    const std::string text = bindings::checkString(L, 2, fn);
    const std::string font = bindings::checkString(L, 3, fn);
    objectToLua(L, "cc.Label", Label::createWithSystemFont(text, font, bindings::checkFloat(L, 4, fn)));
    return 1;
}

int Label_getString(lua_State* L) {
    Label* self = labelSelf(L, "lua_cocos2dx_Label_getString");
    bindings::expectArgumentCount(L, "cc.Label:getString", 0);
    // Pushing data and size keeps any embedded NUL bytes. getString is called once for each of the
    // two values.
    lua_pushlstring(L, self->getString().data(), self->getString().size());
    return 1;
}

// The new text comes from slot 2. Nothing is returned to the script.
int Label_setString(lua_State* L) {
    const char* fn = "lua_cocos2dx_Label_setString";
    Label* self = labelSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Label:setString", 1);
    self->setString(bindings::checkString(L, 2, fn));
    return 0;
}

// The whole TTF configuration is converted in one step by ttfConfigToLua.
int Label_getTTFConfig(lua_State* L) {
    Label* self = labelSelf(L, "lua_cocos2dx_Label_getTTFConfig");
    bindings::expectArgumentCount(L, "cc.Label:getTTFConfig", 0);
    ttfConfigToLua(L, self->getTTFConfig());
    return 1;
}

int Label_getHorizontalAlignment(lua_State* L) {
    Label* self = labelSelf(L, "lua_cocos2dx_Label_getHorizontalAlignment");
    bindings::expectArgumentCount(L, "cc.Label:getHorizontalAlignment", 0);
    // The alignment enum reaches Lua as its underlying integer value through static_cast<int>.
    lua_pushinteger(L, static_cast<int>(self->getHorizontalAlignment()));
    return 1;
}

int Label_getVerticalAlignment(lua_State* L) {
    Label* self = labelSelf(L, "lua_cocos2dx_Label_getVerticalAlignment");
    bindings::expectArgumentCount(L, "cc.Label:getVerticalAlignment", 0);
    // Same integer form as the horizontal alignment.
    lua_pushinteger(L, static_cast<int>(self->getVerticalAlignment()));
    return 1;
}

int Label_getDimensions(lua_State* L) {
    Label* self = labelSelf(L, "lua_cocos2dx_Label_getDimensions");
    bindings::expectArgumentCount(L, "cc.Label:getDimensions", 0);
    // The dimensions go out through sizeToLua.
    sizeToLua(L, self->getDimensions());
    return 1;
}

int Label_getMaxLineWidth(lua_State* L) {
    Label* self = labelSelf(L, "lua_cocos2dx_Label_getMaxLineWidth");
    bindings::expectArgumentCount(L, "cc.Label:getMaxLineWidth", 0);
    // The width is pushed as a Lua number.
    lua_pushnumber(L, self->getMaxLineWidth());
    return 1;
}

int Label_getStringNumLines(lua_State* L) {
    Label* self = labelSelf(L, "lua_cocos2dx_Label_getStringNumLines");
    bindings::expectArgumentCount(L, "cc.Label:getStringNumLines", 0);
    // The line count is pushed as an integer.
    lua_pushinteger(L, self->getStringNumLines());
    return 1;
}

// These three macro uses define Label_getSystemFontName, Label_getSystemFontSize and
// Label_getTextColor, which kLabelMethods names. Each one pushes its value through the given
// function.
PLAIN_GETTER(Label, Label, "cc.Label", getSystemFontName, bindings::pushText)
PLAIN_GETTER(Label, Label, "cc.Label", getSystemFontSize, bindings::pushNumber)
PLAIN_GETTER(Label, Label, "cc.Label", getTextColor, color4BToLua)

const luaL_Reg kLabelMethods[] = {
    {"createWithSystemFont", Label_createWithSystemFont},
    {"getString", Label_getString},
    {"setString", Label_setString},
    {"getTTFConfig", Label_getTTFConfig},
    {"getHorizontalAlignment", Label_getHorizontalAlignment},
    {"getVerticalAlignment", Label_getVerticalAlignment},
    {"getDimensions", Label_getDimensions},
    {"getMaxLineWidth", Label_getMaxLineWidth},
    {"getStringNumLines", Label_getStringNumLines},
    {"getSystemFontName", Label_getSystemFontName},
    {"getSystemFontSize", Label_getSystemFontSize},
    {"getTextColor", Label_getTextColor},
    {nullptr, nullptr},
};

// --- cc.SpriteFrame and cc.Animation
// -----------------------------------------------------------------------

int SpriteFrame_create(lua_State* L) {
    // Requires a file and a rect. If the rect in slot 3 fails luaToRect, the call returns through
    // invalidArguments before any frame is created.
    const char* fn = "lua_cocos2dx_SpriteFrame_create";
    bindings::expectArgumentCount(L, "cc.SpriteFrame:create", 2);
    const std::string file = bindings::checkString(L, 2, fn);
    Rect rect;
    if (!luaToRect(L, 3, &rect)) return bindings::invalidArguments(L, fn);
    objectToLua(L, "cc.SpriteFrame", SpriteFrame::create(file, rect));
    return 1;
}

// The creator is this class's only plain method.
const luaL_Reg kSpriteFrameMethods[] = {{"create", SpriteFrame_create}, {nullptr, nullptr}};

// A table of sprite frames, then optionally the delay and the loop count.
int Animation_createWithSpriteFrames(lua_State* L) {
    // With a table of three frames and no other arguments, n is 1. That gives delay 0.0 and loops
    // 1, so the call becomes createWithSpriteFrames(frames, 0.0f, 1).
    const char* fn = "lua_cocos2dx_Animation_createWithSpriteFrames";
    int n = bindings::argumentCount(L);
    if (n < 1 || n > 3) return wrongArgumentCount(L, "cc.Animation:createWithSpriteFrames", n, 1);
    // The frame list must be a table. Anything else in slot 2 is rejected before any element is
    // read.
    if (!lua_istable(L, 2)) return bindings::invalidArguments(L, fn);
    Vector<SpriteFrame*> frames;
    // Elements 1 through lua_objlen are read in order. An empty table gives a count of 0 and an
    // empty frames vector.
    const size_t count = lua_objlen(L, 2);
    for (size_t i = 1; i <= count; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i));
        SpriteFrame* frame = nullptr;
        // An element counts only if luaToObject succeeds and also yields a non-null frame.
        const bool ok = luaToObject(L, lua_gettop(L), "cc.SpriteFrame", &frame) && frame;
        // The element is popped before the check, so the stack is back at its argument level
        // whether the loop continues or returns.
        lua_pop(L, 1);
        if (!ok) return bindings::invalidArguments(L, fn);
        frames.pushBack(frame);
    }
    const float delay = n >= 2 ? bindings::checkFloat(L, 3, fn) : 0.0f;
    // The loop count from slot 4 goes through luacore::saturatingTruncate into an unsigned int.
    // Without it the default is 1.
    const unsigned int loops =
        n >= 3 ? luacore::saturatingTruncate<unsigned int>(bindings::checkNumber(L, 4, fn)) : 1u;
    objectToLua(L, "cc.Animation", Animation::createWithSpriteFrames(frames, delay, loops));
    return 1;
}

int Animation_getDelayPerUnit(lua_State* L) {
    auto* self = bindings::self<Animation>(L, "cc.Animation", "lua_cocos2dx_Animation_getDelayPerUnit");
    bindings::expectArgumentCount(L, "cc.Animation:getDelayPerUnit", 0);
    lua_pushnumber(L, self->getDelayPerUnit());
    return 1;
}

int Animation_getLoops(lua_State* L) {
    auto* self = bindings::self<Animation>(L, "cc.Animation", "lua_cocos2dx_Animation_getLoops");
    bindings::expectArgumentCount(L, "cc.Animation:getLoops", 0);
    // The unsigned loop count is pushed as a Lua number, not an integer.
    lua_pushnumber(L, self->getLoops());
    return 1;
}

int Animation_getDuration(lua_State* L) {
    auto* self = bindings::self<Animation>(L, "cc.Animation", "lua_cocos2dx_Animation_getDuration");
    bindings::expectArgumentCount(L, "cc.Animation:getDuration", 0);
    // The duration is pushed as a Lua number.
    lua_pushnumber(L, self->getDuration());
    return 1;
}

// The creator and the three getters are all reached as cc.Animation:name.
const luaL_Reg kAnimationMethods[] = {
    {"createWithSpriteFrames", Animation_createWithSpriteFrames},
    {"getDelayPerUnit", Animation_getDelayPerUnit},
    {"getLoops", Animation_getLoops},
    {"getDuration", Animation_getDuration},
    {nullptr, nullptr},
};

// Bases before derived classes; cc.Node comes from the core rows. The plain classes get their collectors
// from the core module's installers.
const bindings::ClassRow kSpriteRows[] = {
    bindings::classRow<Sprite>("cc.Sprite", "Sprite", "cc.Node", nullptr),
    bindings::classRow<SpriteBatchNode>("cc.SpriteBatchNode", "SpriteBatchNode", "cc.Node",
                                        kSpriteBatchNodeMethods),
    bindings::classRow<TMXLayer>("cc.TMXLayer", "TMXLayer", "cc.SpriteBatchNode", kTMXLayerMethods),
    bindings::classRow<TMXTiledMap>("cc.TMXTiledMap", "TMXTiledMap", "cc.Node", kTMXTiledMapMethods),
    bindings::classRow<Label>("cc.Label", "Label", "cc.Node", kLabelMethods),
    bindings::classRow<SpriteFrame>("cc.SpriteFrame", "SpriteFrame", "cc.Ref", kSpriteFrameMethods),
    bindings::classRow<AnimationFrame>("cc.AnimationFrame", "AnimationFrame", "cc.Ref", nullptr),
    bindings::classRow<Animation>("cc.Animation", "Animation", "cc.Ref", kAnimationMethods),
    bindings::classRow<PolygonInfo>("cc.PolygonInfo", "PolygonInfo", ""),
    bindings::classRow<AutoPolygon>("cc.AutoPolygon", "AutoPolygon", ""),
    bindings::classRow<Properties>("cc.Properties", "Properties", ""),
};

}  // namespace

// The rows are registered before addMethods and addBlendMethods, so cc.Sprite and
// cc.SpriteBatchNode are already registered when the blend methods are attached to them.
int registerSpriteClasses(lua_State* L) {
    bindings::registerClassRows(L, kSpriteRows);
    bindings::addMethods(L, "cc.Node", kNodeMethods);
    bindings::addBlendMethods(L, "cc.Sprite");
    bindings::addBlendMethods(L, "cc.SpriteBatchNode");
    // Returns 0 whatever registerClassRows yields, which this function does not keep.
    return 0;
}
