// Hand-written methods of sprites and sprite batches: the constructors by file, rectangle or polygon, and
// polygons set on a sprite.
#include "ManualSupport.h"
#include "SceneManualMethods.h"

#include "LuaBasicConversions.h"

#include "2d/AutoPolygon.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"

using namespace cocos2d;

namespace manual {

namespace {

const char* const kSprite = "cc.Sprite";
const char* const kPolygonInfo = "cc.PolygonInfo";

// A live polygon info at `lo`, or null (nil is no polygon info either).
PolygonInfo* polygonInfoAt(lua_State* L, int lo) {
    PolygonInfo* info = nullptr;
    // A failed conversion leaves info null, so callers only need to test the pointer.
    return luaToObject(L, lo, kPolygonInfo, &info) ? info : nullptr;
}

int Sprite_create(lua_State* L) {
    const char* name = "cc.Sprite:create";
    int argc = argumentCount(L);
    Sprite* sprite = nullptr;
    // The argument count picks the overload: none gives an empty sprite, one a file name or a
    // polygon info, two a file name and a rectangle.
    if (argc == 0) {
        sprite = Sprite::create();
    } else if (argc == 1) {
        std::string file;
        // The Lua type is tested before any conversion, so a number is taken as a file name
        // through luaToString while a polygon-info object goes to the next branch.
        if (lua_type(L, 2) == LUA_TSTRING || lua_type(L, 2) == LUA_TNUMBER) {
            luaToString(L, 2, &file);
            sprite = Sprite::create(file);
        } else if (PolygonInfo* info = polygonInfoAt(L, 2)) {
            sprite = Sprite::create(*info);
        } else {
            // A single argument that is neither a name nor a polygon info is reported through the
            // count error, quoting 2 as the expected count.
            return wrongCount(L, CountMessage::NoNewline, name, argc, 2);
        }
    } else if (argc == 2) {
        std::string file;
        Rect rect;
        // Either conversion failing is reported the same way, as a count error.
        if (!luaToString(L, 2, &file) || !luaToRect(L, 3, &rect))
            return wrongCount(L, CountMessage::NoNewline, name, argc, 2);
        sprite = Sprite::create(file, rect);
    } else {
        return wrongCount(L, CountMessage::NoNewline, name, argc, 2);
    }
    // Whatever the chosen create returned is handed to objectToLua; no check for a failed creation
    // is made here.
    objectToLua(L, kSprite, sprite);
    return 1;
}

int Sprite_initWithPolygon(lua_State* L) {
    const char* name = "cc.Sprite:initWithPolygon";
    Sprite* self = checkSelf<Sprite>(L, kSprite, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    PolygonInfo* info = polygonInfoAt(L, 2);
    // The error quotes the generated binding's name, not the Lua method name.
    if (!info) return bindings::invalidArguments(L, "lua_cocos2dx_Sprite_initWithPolygon");
    // The result is initWithPolygon's own success flag.
    lua_pushboolean(L, self->initWithPolygon(*info));
    return 1;
}

int Sprite_setPolygonInfo(lua_State* L) {
    const char* name = "cc.Sprite:setPolygonInfo";
    Sprite* self = checkSelf<Sprite>(L, kSprite, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    PolygonInfo* info = polygonInfoAt(L, 2);
    if (!info) return bindings::invalidArguments(L, "lua_cocos2dx_Sprite_setPolygonInfo");
    self->setPolygonInfo(*info);
    // Everything above the sprite at slot 1 is dropped and the sprite is returned, so calls can be
    // chained.
    lua_settop(L, 1);
    return 1;
}

// The sprites are pushed as they are: the table holds no reference of its own, so none is taken.
int SpriteBatchNode_getDescendants(lua_State* L) {
    const char* name = "cc.SpriteBatchNode:getDescendants";
    SpriteBatchNode* self = checkSelf<SpriteBatchNode>(L, "cc.SpriteBatchNode", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    // The table is filled in order with indexes 1, 2, … and stays empty when the batch has no
    // descendants.
    lua_newtable(L);
    int index = 0;
    for (Sprite* sprite : self->getDescendants()) {
        if (!sprite) continue;
        objectToLua(L, kSprite, sprite);
        // Null descendants are skipped without using up an index, keeping the array free of holes.
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

}  // namespace

const luaL_Reg kSpriteManualMethods[] = {
    {"initWithPolygon", Sprite_initWithPolygon},
    {"setPolygonInfo", Sprite_setPolygonInfo},
    {"create", Sprite_create},
    {nullptr, nullptr},
};

const luaL_Reg kSpriteBatchNodeManualMethods[] = {{"getDescendants", SpriteBatchNode_getDescendants},
                                                  {nullptr, nullptr}};

}  // namespace manual
