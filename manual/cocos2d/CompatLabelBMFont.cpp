// cc.LabelBMFont for older scripts: the engine's bitmap-font label with one function per engine method.
#include "Compat.h"
#include "CompatLabels.h"
#include "ManualSupport.h"

#include "LuaBasicConversions.h"

#include "2d/LabelBMFont.h"
#include "2d/Sprite.h"
#include "base/Autoreleased.h"

using namespace cocos2d;

namespace manual {

namespace {

// Lua type name used to check self, to push new labels and to register the class.
const char* const kType = "cc.LabelBMFont";

// Converts argument 1 to the label through checkSelf, with `name` used in its messages.
LabelBMFont* self(lua_State* L, const char* name) {
    return checkSelf<LabelBMFont>(L, kType, name);
}

// The label is made with new and passed through autoreleased before being pushed, so Lua gets the
// same kind of object that create hands out.
int LabelBMFont_new(lua_State* L) {
    const char* name = "cc.LabelBMFont:new";
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    objectToLua(L, kType, autoreleased(new LabelBMFont()));
    return 1;
}

// Argument counts in this file exclude self, so 1 means one value at stack index 2. When the value
// cannot be read as a boolean, the label is left unchanged and nothing is returned.
int LabelBMFont_setLineBreakWithoutSpace(lua_State* L) {
    const char* name = "cc.LabelBMFont:setLineBreakWithoutSpace";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    bool value = false;
    if (luaToBoolean(L, 2, &value)) label->setLineBreakWithoutSpace(value);
    return 0;
}

// The blend function is pushed through blendFuncToLua.
int LabelBMFont_getBlendFunc(lua_State* L) {
    const char* name = "cc.LabelBMFont:getBlendFunc";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    blendFuncToLua(L, label->getBlendFunc());
    return 1;
}

int LabelBMFont_isOpacityModifyRGB(lua_State* L) {
    const char* name = "cc.LabelBMFont:isOpacityModifyRGB";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushboolean(L, label->isOpacityModifyRGB());
    return 1;
}

// When index 2 is not a 32-bit integer, the function returns no values. Otherwise the sprite for
// that letter is pushed as cc.Sprite.
int LabelBMFont_getLetter(lua_State* L) {
    const char* name = "cc.LabelBMFont:getLetter";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    int index = 0;
    if (!luaToInt32(L, 2, &index)) return 0;
    objectToLua(L, "cc.Sprite", label->getLetter(index));
    return 1;
}

// The string is pushed with its length, so bytes after a zero byte are kept.
int LabelBMFont_getString(lua_State* L) {
    const char* name = "cc.LabelBMFont:getString";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushlstring(L, label->getString().data(), label->getString().size());
    return 1;
}

// Unlike the other setters, an unreadable blend function raises the core binding's
// invalid-arguments error and does not return silently.
int LabelBMFont_setBlendFunc(lua_State* L) {
    const char* name = "cc.LabelBMFont:setBlendFunc";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    BlendFunc blend;
    if (!luaToBlendFunc(L, 2, &blend))
        return bindings::invalidArguments(L, "lua_cocos2dx_LabelBMFont_setBlendFunc");
    label->setBlendFunc(blend);
    return 0;
}

// The text is only applied when argument 2 converts to a string.
int LabelBMFont_setString(lua_State* L) {
    const char* name = "cc.LabelBMFont:setString";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    std::string text;
    if (luaToString(L, 2, &text)) label->setString(text);
    return 0;
}

// The optional tail of initWithString and create: width, alignment, image offset, from index `lo` on.
struct BMFontTail {
    // Width is kept as a double and narrowed to float only at the engine call.
    double width = 0;
    // Left alignment and a zero offset are used when the script omits these arguments.
    TextHAlignment alignment = TextHAlignment::LEFT;
    Vec2 offset = Vec2::ZERO;
};

// `fixed` is the number of required arguments. Each optional value is read only when argc exceeds
// fixed by 1, 2 or 3. Example: initWithString(text, fnt, 200) gives argc 3 with fixed 2, so only
// the width is read, from index 4, and alignment and offset keep their defaults. Reading stops at
// the first value that fails to convert.
bool readTail(lua_State* L, int lo, int argc, int fixed, BMFontTail* tail) {
    if (argc >= fixed + 1 && !luaToNumber(L, lo, &tail->width)) return false;
    if (argc >= fixed + 2 && !compatAlignment(L, lo + 1, &tail->alignment)) return false;
    if (argc >= fixed + 3 && !luaToVec2(L, lo + 2, &tail->offset)) return false;
    return true;
}

// Takes 2 to 5 arguments. Any other count raises the count error, with 2 as the expected number. A
// failed conversion returns no value, and the label is not initialised.
int LabelBMFont_initWithString(lua_State* L) {
    const char* name = "cc.LabelBMFont:initWithString";
    LabelBMFont* label = self(L, name);
    int argc = argumentCount(L);
    if (argc < 2 || argc > 5) return compatLabelCountError(L, name, argc, 2);
    std::string text, fnt;
    BMFontTail tail;
    if (!luaToString(L, 2, &text) || !luaToString(L, 3, &fnt) || !readTail(L, 4, argc, 2, &tail)) return 0;
    lua_pushboolean(L,
                    label->initWithString(text, fnt, narrowToFloat(tail.width), tail.alignment, tail.offset));
    return 1;
}

// The flag is applied only when argument 2 reads as a boolean.
int LabelBMFont_setOpacityModifyRGB(lua_State* L) {
    const char* name = "cc.LabelBMFont:setOpacityModifyRGB";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    bool value = false;
    if (luaToBoolean(L, 2, &value)) label->setOpacityModifyRGB(value);
    return 0;
}

// The font file path is pushed with its length.
int LabelBMFont_getFntFile(lua_State* L) {
    const char* name = "cc.LabelBMFont:getFntFile";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushlstring(L, label->getFntFile().data(), label->getFntFile().size());
    return 1;
}

// Takes one or two arguments. The offset at index 3 is read only when two are given; otherwise the
// zero offset is passed.
int LabelBMFont_setFntFile(lua_State* L) {
    const char* name = "cc.LabelBMFont:setFntFile";
    LabelBMFont* label = self(L, name);
    int argc = argumentCount(L);
    if (argc < 1 || argc > 2) return compatLabelCountError(L, name, argc, 1);
    std::string fnt;
    Vec2 offset = Vec2::ZERO;
    if (!luaToString(L, 2, &fnt) || (argc == 2 && !luaToVec2(L, 3, &offset))) return 0;
    label->setFntFile(fnt, offset);
    return 0;
}

// compatAlignment clamps the number into the three horizontal alignments before it is applied.
int LabelBMFont_setAlignment(lua_State* L) {
    const char* name = "cc.LabelBMFont:setAlignment";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    TextHAlignment alignment;
    if (compatAlignment(L, 2, &alignment)) label->setAlignment(alignment);
    return 0;
}

// The width is narrowed from double to float for the engine.
int LabelBMFont_setWidth(lua_State* L) {
    const char* name = "cc.LabelBMFont:setWidth";
    LabelBMFont* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    double width = 0;
    if (luaToNumber(L, 2, &width)) label->setWidth(narrowToFloat(width));
    return 0;
}

// With no arguments, the engine's default create is used. Otherwise 2 to 5 arguments are read as
// in initWithString, but a wrong count is reported in the NoNewline message form instead of
// SpaceBeforeNewline.
int LabelBMFont_create(lua_State* L) {
    const char* name = "cc.LabelBMFont:create";
    int argc = argumentCount(L);
    if (argc == 0) {
        objectToLua(L, kType, LabelBMFont::create());
        return 1;
    }
    if (argc < 2 || argc > 5) return wrongCount(L, CountMessage::NoNewline, name, argc, 2);
    std::string text, fnt;
    BMFontTail tail;
    if (!luaToString(L, 2, &text) || !luaToString(L, 3, &fnt) || !readTail(L, 4, argc, 2, &tail)) return 0;
    objectToLua(L, kType,
                LabelBMFont::create(text, fnt, narrowToFloat(tail.width), tail.alignment, tail.offset));
    return 1;
}

// Functions registered under cc.LabelBMFont; the null pair ends the list.
const luaL_Reg kLabelBMFontFunctions[] = {
    {"new", LabelBMFont_new},
    {"setLineBreakWithoutSpace", LabelBMFont_setLineBreakWithoutSpace},
    {"getBlendFunc", LabelBMFont_getBlendFunc},
    {"isOpacityModifyRGB", LabelBMFont_isOpacityModifyRGB},
    {"getLetter", LabelBMFont_getLetter},
    {"getString", LabelBMFont_getString},
    {"setBlendFunc", LabelBMFont_setBlendFunc},
    {"setString", LabelBMFont_setString},
    {"initWithString", LabelBMFont_initWithString},
    {"setOpacityModifyRGB", LabelBMFont_setOpacityModifyRGB},
    {"getFntFile", LabelBMFont_getFntFile},
    {"setFntFile", LabelBMFont_setFntFile},
    {"setAlignment", LabelBMFont_setAlignment},
    {"setWidth", LabelBMFont_setWidth},
    {"create", LabelBMFont_create},
    {nullptr, nullptr},
};

}  // namespace

// Registers the class as LabelBMFont inside cc and links the engine type to kType.
void registerCompatLabelBMFont(lua_State* L) {
    registerCompatLabelClass(L, "LabelBMFont", kType, typeid(LabelBMFont), kLabelBMFontFunctions);
}

}  // namespace manual
