// The argument-count messages of every binding, generated-style and hand-written, and the one routine that
// raises them.
#pragma once

#include <lua.hpp>

namespace bindings {

// The texts differ by stray spaces and line feeds, by the class they name, and by whether they quote the
// function's name or say "has"; scripts and tests compare them whole, so each form keeps its own row. The
// comment shows where a form differs from Standard.
enum class CountMessage {
    Standard,                        // "%s has wrong number of arguments: %d, was expecting %d\n"
    SpaceBeforeNewline,              // the same with " \n"
    SpaceAfterNewline,               // the same with "\n "
    NoNewline,                       // the same without the line feed
    LeadingSpace,                    // the same with a leading space
    WithoutHas,                      // "%s wrong number of arguments: ..."
    Quoted,                          // "'%s' has wrong number ..."
    TextureCacheFunction,            // "%s function of TextureCache has wrong number ..."
    NodeFunction,                    // "%s function in Node has wrong number ..."
    EditBoxFunction,                 // "%s function of EditBox  has ..." (two blanks)
    CCBProxyFunction,                // "%s function of CCBProxy has ..."
    CCBProxyFunctionWide,            // "%s function of CCBProxy  has ..." (two blanks)
    ControlFunction,                 // "%s function of Control has ..."
    ControlFunctionWide,             // "%s function of Control  has ..." (two blanks)
    ScrollViewFunction,              // "%s function of ScrollView has ..."
    ScrollViewFunctionWide,          // "%s function of ScrollView  has ..." (two blanks)
    WidgetQuoted,                    // "'%s' function of Widget has ..."
    CheckBoxQuoted,                  // "'%s' function of CheckBox has ..."
    RadioButtonQuoted,               // "'%s' function of RadioButton has ..."
    RadioButtonGroupQuoted,          // "'%s' function of RadioButtonGroup has ..."
    SliderQuoted,                    // "'%s' function of Slider has ..."
    TextFieldQuoted,                 // "'%s' function of TextField has ..."
    PageViewQuoted,                  // "'%s' function of PageView has ..."
    ScrollViewQuoted,                // "'%s' function of ScrollView has ..."
    ListViewQuoted,                  // "'%s' function of ListView has ..."
    LayoutParameterQuoted,           // "'%s' function of LayoutParameter has ..."
    ArmatureAnimationQuoted,         // "'%s' function of ArmatureAnimation has ..."
    ArmatureDataManagerQuoted,       // "'%s' function of ArmatureDataManager has ..."
    BoneQuotedWide,                  // "'%s' function of Bone  has ..." (two blanks)
    ActionTimelineQuoted,            // "'%s' function of ActionTimeline has ..."
    SkeletonAnimationQuoted,         // "'%s' function of SkeletonAnimation has ..."
    ScrollViewQuotedWithoutHas,      // "'%s' function of ScrollView wrong number ..."
    TableViewQuotedWithoutHas,       // "'%s' function of TableView wrong number ..."
    XMLHttpRequestQuotedWithoutHas,  // "'%s' function of XMLHttpRequest wrong number ..."
    // The forms below name no function: they take only the counts. SetTexParameters stays last: the table
    // checks its length against it.
    SetBlendFunc,         // "'setBlendFunc' has wrong number ..."
    Create,               // "create wrong number ..."
    AlignItemsInRows,     // the Menu rows text
    AlignItemsInColumns,  // the Menu columns text
    SetTexParameters,     // "'setTexParameters' function of Texture2D ..."
};

// Raises the count message, naming `name` where the form names a function (null counts as ""); never
// returns (the int keeps `return wrongCount(...)` readable).
int wrongCount(lua_State* L, CountMessage message, const char* name, int received, int expected);

}  // namespace bindings
