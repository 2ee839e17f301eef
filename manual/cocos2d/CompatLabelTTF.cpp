// cc.LabelTTF for older scripts: the engine's system-font label with one function per engine method.
#include "Compat.h"
#include "CompatLabels.h"
#include "ManualSupport.h"

#include "LuaBasicConversions.h"

#include "2d/LabelTTF.h"
#include "base/Autoreleased.h"

using namespace cocos2d;

namespace manual {

namespace {

// Lua type name used to check self, to push labels and to register the class.
const char* const kType = "cc.LabelTTF";

// Converts argument 1 to the label through checkSelf, with `name` used in its messages.
LabelTTF* self(lua_State* L, const char* name) {
    return checkSelf<LabelTTF>(L, kType, name);
}

// An optional boolean at lo: true when absent.
bool updateFlag(lua_State* L, int lo, int argc, int position, bool* out) {
    *out = true;
    // `position` is the argument count at which the flag is present. Example for enableShadow,
    // position 4: with argc 3 the flag stays true and nothing is read; with argc 4 it is read from
    // index 5. A value that is not a boolean makes the whole call return false.
    return argc < position || luaToBoolean(L, lo, out);
}

// The label is made with new and passed through autoreleased before being pushed as cc.LabelTTF.
int LabelTTF_new(lua_State* L) {
    const char* name = "cc.LabelTTF:new";
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    objectToLua(L, kType, autoreleased(new LabelTTF()));
    return 1;
}

// Takes 3 or 4 arguments: the offset as a size, opacity, blur, then an optional update flag that
// defaults to true. Any failed conversion returns without changing the shadow.
int LabelTTF_enableShadow(lua_State* L) {
    const char* name = "cc.LabelTTF:enableShadow";
    LabelTTF* label = self(L, name);
    int argc = argumentCount(L);
    if (argc < 3 || argc > 4) return compatLabelCountError(L, name, argc, 3);
    Size offset;
    double opacity = 0, blur = 0;
    bool update = true;
    if (!luaToSize(L, 2, &offset) || !luaToNumber(L, 3, &opacity) || !luaToNumber(L, 4, &blur) ||
        !updateFlag(L, 5, argc, 4, &update))
        return 0;
    label->enableShadow(offset, narrowToFloat(opacity), narrowToFloat(blur), update);
    return 0;
}

// The dimensions are applied only when argument 2 converts to a size.
int LabelTTF_setDimensions(lua_State* L) {
    const char* name = "cc.LabelTTF:setDimensions";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    Size size;
    if (luaToSize(L, 2, &size)) label->setDimensions(size);
    return 0;
}

// The float font size is pushed as a Lua number.
int LabelTTF_getFontSize(lua_State* L) {
    const char* name = "cc.LabelTTF:getFontSize";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushnumber(L, label->getFontSize());
    return 1;
}

// The string is pushed with its length, so embedded zero bytes survive.
int LabelTTF_getString(lua_State* L) {
    const char* name = "cc.LabelTTF:getString";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushlstring(L, label->getString().data(), label->getString().size());
    return 1;
}

// Shared by setFlippedX and setFlippedY through the member pointer. A non-boolean argument leaves
// the label unchanged.
int setFlipped(lua_State* L, const char* name, void (LabelTTF::*set)(bool)) {
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    bool value = false;
    if (luaToBoolean(L, 2, &value)) (label->*set)(value);
    return 0;
}

int LabelTTF_setFlippedY(lua_State* L) {
    return setFlipped(L, "cc.LabelTTF:setFlippedY", &LabelTTF::setFlippedY);
}

int LabelTTF_setFlippedX(lua_State* L) {
    return setFlipped(L, "cc.LabelTTF:setFlippedX", &LabelTTF::setFlippedX);
}

// The definition is applied only when argument 2 converts to a FontDefinition.
int LabelTTF_setTextDefinition(lua_State* L) {
    const char* name = "cc.LabelTTF:setTextDefinition";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    FontDefinition definition;
    if (luaToFontDefinition(L, 2, &definition)) label->setTextDefinition(definition);
    return 0;
}

// The font name is applied only when argument 2 converts to a string.
int LabelTTF_setFontName(lua_State* L) {
    const char* name = "cc.LabelTTF:setFontName";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    std::string font;
    if (luaToString(L, 2, &font)) label->setFontName(font);
    return 0;
}

// The alignment enum is pushed as its integer value.
int LabelTTF_getHorizontalAlignment(lua_State* L) {
    const char* name = "cc.LabelTTF:getHorizontalAlignment";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushnumber(L, static_cast<int>(label->getHorizontalAlignment()));
    return 1;
}

// Takes exactly two arguments, text then definition. If either fails to convert, no value is
// returned and the label is not initialised.
int LabelTTF_initWithStringAndTextDefinition(lua_State* L) {
    const char* name = "cc.LabelTTF:initWithStringAndTextDefinition";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 2);
    std::string text;
    FontDefinition definition;
    if (!luaToString(L, 2, &text) || !luaToFontDefinition(L, 3, &definition)) return 0;
    lua_pushboolean(L, label->initWithStringAndTextDefinition(text, definition));
    return 1;
}

// The text is only applied when argument 2 converts to a string.
int LabelTTF_setString(lua_State* L) {
    const char* name = "cc.LabelTTF:setString";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    std::string text;
    if (luaToString(L, 2, &text)) label->setString(text);
    return 0;
}

// Text, font name and size, then optionally dimensions and the two alignments, from index 2.
struct TTFArguments {
    std::string text, font;
    // Size is read as a double and narrowed at the engine call.
    double size = 0;
    // Zero dimensions are passed when the script omits them.
    Size dimensions = Size::ZERO;
    // Has no default here because its callers differ: initWithString sets LEFT and create sets
    // CENTER before reading.
    TextHAlignment hAlignment;
    // Top alignment is used when the seventh stack value is absent.
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

// argc excludes self, so each optional value is read only when the count reaches its position.
// Example: argc 5 reads text, font, size, dimensions from index 5 and horizontal alignment from
// index 6, while vertical alignment stays TOP. Reading stops at the first failed conversion.
bool readArguments(lua_State* L, int argc, TTFArguments* a) {
    return luaToString(L, 2, &a->text) && luaToString(L, 3, &a->font) && luaToNumber(L, 4, &a->size) &&
           (argc < 4 || luaToSize(L, 5, &a->dimensions)) &&
           (argc < 5 || compatAlignment(L, 6, &a->hAlignment)) &&
           (argc < 6 || compatAlignment(L, 7, &a->vAlignment));
}

// Takes 3 to 6 arguments. The horizontal alignment defaults to LEFT, unlike create.
int LabelTTF_initWithString(lua_State* L) {
    const char* name = "cc.LabelTTF:initWithString";
    LabelTTF* label = self(L, name);
    int argc = argumentCount(L);
    if (argc < 3 || argc > 6) return compatLabelCountError(L, name, argc, 3);
    TTFArguments a;
    a.hAlignment = TextHAlignment::LEFT;
    if (!readArguments(L, argc, &a)) return 0;
    lua_pushboolean(L, label->initWithString(a.text, a.font, narrowToFloat(a.size), a.dimensions,
                                             a.hAlignment, a.vAlignment));
    return 1;
}

// Takes one or two arguments: the colour, then an optional update flag that defaults to true.
int LabelTTF_setFontFillColor(lua_State* L) {
    const char* name = "cc.LabelTTF:setFontFillColor";
    LabelTTF* label = self(L, name);
    int argc = argumentCount(L);
    if (argc < 1 || argc > 2) return compatLabelCountError(L, name, argc, 1);
    Color3B color;
    bool update = true;
    if (!luaToColor3B(L, 2, &color) || !updateFlag(L, 3, argc, 2, &update)) return 0;
    label->setFontFillColor(color, update);
    return 0;
}

// The blend function is pushed through blendFuncToLua.
int LabelTTF_getBlendFunc(lua_State* L) {
    const char* name = "cc.LabelTTF:getBlendFunc";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    blendFuncToLua(L, label->getBlendFunc());
    return 1;
}

// Takes 2 or 3 arguments: colour, stroke size, then an optional update flag that defaults to true.
int LabelTTF_enableStroke(lua_State* L) {
    const char* name = "cc.LabelTTF:enableStroke";
    LabelTTF* label = self(L, name);
    int argc = argumentCount(L);
    if (argc < 2 || argc > 3) return compatLabelCountError(L, name, argc, 2);
    Color3B color;
    double size = 0;
    bool update = true;
    if (!luaToColor3B(L, 2, &color) || !luaToNumber(L, 3, &size) || !updateFlag(L, 4, argc, 3, &update))
        return 0;
    label->enableStroke(color, narrowToFloat(size), update);
    return 0;
}

// The dimensions are pushed as a size table through sizeToLua.
int LabelTTF_getDimensions(lua_State* L) {
    const char* name = "cc.LabelTTF:getDimensions";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    sizeToLua(L, label->getDimensions());
    return 1;
}

// The value is clamped into the three vertical alignments before it is applied.
int LabelTTF_setVerticalAlignment(lua_State* L) {
    const char* name = "cc.LabelTTF:setVerticalAlignment";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    TextVAlignment alignment;
    if (compatAlignment(L, 2, &alignment)) label->setVerticalAlignment(alignment);
    return 0;
}

// The size is narrowed from double to float for the engine.
int LabelTTF_setFontSize(lua_State* L) {
    const char* name = "cc.LabelTTF:setFontSize";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    double size = 0;
    if (luaToNumber(L, 2, &size)) label->setFontSize(narrowToFloat(size));
    return 0;
}

// The vertical alignment enum is pushed as its integer value.
int LabelTTF_getVerticalAlignment(lua_State* L) {
    const char* name = "cc.LabelTTF:getVerticalAlignment";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushnumber(L, static_cast<int>(label->getVerticalAlignment()));
    return 1;
}

// The definition is pushed through fontDefinitionToLua.
int LabelTTF_getTextDefinition(lua_State* L) {
    const char* name = "cc.LabelTTF:getTextDefinition";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    fontDefinitionToLua(L, label->getTextDefinition());
    return 1;
}

// An unreadable blend function raises the core binding's invalid-arguments error and does not
// return silently.
int LabelTTF_setBlendFunc(lua_State* L) {
    const char* name = "cc.LabelTTF:setBlendFunc";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    BlendFunc blend;
    if (!luaToBlendFunc(L, 2, &blend))
        return bindings::invalidArguments(L, "lua_cocos2dx_LabelTTF_setBlendFunc");
    label->setBlendFunc(blend);
    return 0;
}

// The font name is pushed with its length.
int LabelTTF_getFontName(lua_State* L) {
    const char* name = "cc.LabelTTF:getFontName";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_pushlstring(L, label->getFontName().data(), label->getFontName().size());
    return 1;
}

// The value is clamped into the three horizontal alignments before it is applied.
int LabelTTF_setHorizontalAlignment(lua_State* L) {
    const char* name = "cc.LabelTTF:setHorizontalAlignment";
    LabelTTF* label = self(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    TextHAlignment alignment;
    if (compatAlignment(L, 2, &alignment)) label->setHorizontalAlignment(alignment);
    return 0;
}

// Shared by disableShadow and disableStroke. Takes zero or one argument, and a count error reports
// 0 as expected. A missing flag means update true.
int disable(lua_State* L, const char* name, void (LabelTTF::*off)(bool)) {
    LabelTTF* label = self(L, name);
    int argc = argumentCount(L);
    if (argc > 1) return compatLabelCountError(L, name, argc, 0);
    bool update = true;
    if (updateFlag(L, 2, argc, 1, &update)) (label->*off)(update);
    return 0;
}

int LabelTTF_disableShadow(lua_State* L) {
    return disable(L, "cc.LabelTTF:disableShadow", &LabelTTF::disableShadow);
}

int LabelTTF_disableStroke(lua_State* L) {
    return disable(L, "cc.LabelTTF:disableStroke", &LabelTTF::disableStroke);
}

// With no arguments, the engine's default create is used. Otherwise 3 to 6 arguments are read,
// with horizontal alignment defaulting to CENTER, and a wrong count is reported in the NoNewline
// form.
int LabelTTF_create(lua_State* L) {
    const char* name = "cc.LabelTTF:create";
    int argc = argumentCount(L);
    if (argc == 0) {
        objectToLua(L, kType, LabelTTF::create());
        return 1;
    }
    if (argc < 3 || argc > 6) return wrongCount(L, CountMessage::NoNewline, name, argc, 3);
    TTFArguments a;
    a.hAlignment = TextHAlignment::CENTER;
    if (!readArguments(L, argc, &a)) return 0;
    objectToLua(
        L, kType,
        LabelTTF::create(a.text, a.font, narrowToFloat(a.size), a.dimensions, a.hAlignment, a.vAlignment));
    return 1;
}

// Takes exactly two arguments, and its count message uses the SpaceAfterNewline form. A failed
// conversion returns no value.
int LabelTTF_createWithFontDefinition(lua_State* L) {
    const char* name = "cc.LabelTTF:createWithFontDefinition";
    expectCount(L, CountMessage::SpaceAfterNewline, name, 2);
    std::string text;
    FontDefinition definition;
    if (!luaToString(L, 2, &text) || !luaToFontDefinition(L, 3, &definition)) return 0;
    objectToLua(L, kType, LabelTTF::createWithFontDefinition(text, definition));
    return 1;
}

// Functions registered under cc.LabelTTF; the null pair ends the list.
const luaL_Reg kLabelTTFFunctions[] = {
    {"new", LabelTTF_new},
    {"enableShadow", LabelTTF_enableShadow},
    {"setDimensions", LabelTTF_setDimensions},
    {"getFontSize", LabelTTF_getFontSize},
    {"getString", LabelTTF_getString},
    {"setFlippedY", LabelTTF_setFlippedY},
    {"setFlippedX", LabelTTF_setFlippedX},
    {"setTextDefinition", LabelTTF_setTextDefinition},
    {"setFontName", LabelTTF_setFontName},
    {"getHorizontalAlignment", LabelTTF_getHorizontalAlignment},
    {"initWithStringAndTextDefinition", LabelTTF_initWithStringAndTextDefinition},
    {"setString", LabelTTF_setString},
    {"initWithString", LabelTTF_initWithString},
    {"setFontFillColor", LabelTTF_setFontFillColor},
    {"getBlendFunc", LabelTTF_getBlendFunc},
    {"enableStroke", LabelTTF_enableStroke},
    {"getDimensions", LabelTTF_getDimensions},
    {"setVerticalAlignment", LabelTTF_setVerticalAlignment},
    {"setFontSize", LabelTTF_setFontSize},
    {"getVerticalAlignment", LabelTTF_getVerticalAlignment},
    {"getTextDefinition", LabelTTF_getTextDefinition},
    {"setBlendFunc", LabelTTF_setBlendFunc},
    {"getFontName", LabelTTF_getFontName},
    {"setHorizontalAlignment", LabelTTF_setHorizontalAlignment},
    {"disableShadow", LabelTTF_disableShadow},
    {"disableStroke", LabelTTF_disableStroke},
    {"create", LabelTTF_create},
    {"createWithFontDefinition", LabelTTF_createWithFontDefinition},
    {nullptr, nullptr},
};

}  // namespace

// Registers the class as LabelTTF inside cc and links the engine type to kType.
void registerCompatLabelTTF(lua_State* L) {
    registerCompatLabelClass(L, "LabelTTF", kType, typeid(LabelTTF), kLabelTTFFunctions);
}

}  // namespace manual
