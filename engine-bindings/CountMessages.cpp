// The argument-count message texts, one row a form.
#include "CountMessages.h"

#include <cstddef>
#include <iterator>

namespace bindings {

namespace {

// One row per message form: the enumeration value it serves, the printf-style text handed to
// luaL_error, and whether that text opens with a %s for the function name. Rows are read by
// position, so the message field is there only so the compile-time check below can compare it with
// the row's index.
struct CountMessageRow {
    // Must equal this row's index in kCountMessages; rowsFollowTheEnumeration enforces it.
    CountMessage message;
    // Holds either a %s followed by two %d, or only the two %d. The arguments passed in wrongCount
    // must match those conversions exactly, because luaL_error formats through lua_pushvfstring,
    // which reads arguments in the order the format asks for them.
    const char* format;
    // True when the format's first conversion is %s. It is false for the last five forms, whose
    // texts spell the function name out themselves. A wrong flag would push the counts into the
    // wrong conversions.
    bool takesName;
};

// In the order of the enumeration.
constexpr CountMessageRow kCountMessages[] = {
    {CountMessage::Standard, "%s has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::SpaceBeforeNewline, "%s has wrong number of arguments: %d, was expecting %d \n", true},
    {CountMessage::SpaceAfterNewline, "%s has wrong number of arguments: %d, was expecting %d\n ", true},
    {CountMessage::NoNewline, "%s has wrong number of arguments: %d, was expecting %d", true},
    {CountMessage::LeadingSpace, " %s has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::WithoutHas, "%s wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::Quoted, "'%s' has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::TextureCacheFunction,
     "%s function of TextureCache has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::NodeFunction, "%s function in Node has wrong number of arguments: %d, was expecting %d\n",
     true},
    {CountMessage::EditBoxFunction,
     "%s function of EditBox  has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::CCBProxyFunction,
     "%s function of CCBProxy has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::CCBProxyFunctionWide,
     "%s function of CCBProxy  has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ControlFunction,
     "%s function of Control has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ControlFunctionWide,
     "%s function of Control  has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ScrollViewFunction,
     "%s function of ScrollView has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ScrollViewFunctionWide,
     "%s function of ScrollView  has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::WidgetQuoted,
     "'%s' function of Widget has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::CheckBoxQuoted,
     "'%s' function of CheckBox has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::RadioButtonQuoted,
     "'%s' function of RadioButton has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::RadioButtonGroupQuoted,
     "'%s' function of RadioButtonGroup has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::SliderQuoted,
     "'%s' function of Slider has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::TextFieldQuoted,
     "'%s' function of TextField has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::PageViewQuoted,
     "'%s' function of PageView has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ScrollViewQuoted,
     "'%s' function of ScrollView has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ListViewQuoted,
     "'%s' function of ListView has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::LayoutParameterQuoted,
     "'%s' function of LayoutParameter has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ArmatureAnimationQuoted,
     "'%s' function of ArmatureAnimation has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ArmatureDataManagerQuoted,
     "'%s' function of ArmatureDataManager has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::BoneQuotedWide,
     "'%s' function of Bone  has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ActionTimelineQuoted,
     "'%s' function of ActionTimeline has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::SkeletonAnimationQuoted,
     "'%s' function of SkeletonAnimation has wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::ScrollViewQuotedWithoutHas,
     "'%s' function of ScrollView wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::TableViewQuotedWithoutHas,
     "'%s' function of TableView wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::XMLHttpRequestQuotedWithoutHas,
     "'%s' function of XMLHttpRequest wrong number of arguments: %d, was expecting %d\n", true},
    {CountMessage::SetBlendFunc, "'setBlendFunc' has wrong number of arguments: %d, was expecting %d\n",
     false},
    {CountMessage::Create, "create wrong number of arguments: %d, was expecting %d\n", false},
    {CountMessage::AlignItemsInRows,
     "'alignItemsInRows' has wrong number of arguments in tolua_cocos2dx_Menu_alignItemsInRows: %d, was "
     "expecting %d\n",
     false},
    {CountMessage::AlignItemsInColumns,
     "'alignItemsInColumns' has wrong number of arguments in tolua_cocos2dx_Menu_alignItemsInColumns: %d, "
     "was "
     "expecting %d\n",
     false},
    {CountMessage::SetTexParameters,
     "'setTexParameters' function of Texture2D wrong number of arguments: %d, was expecting %d\n", false},
};

// Marked constexpr so it can run inside static_assert. It walks every row and returns false at the
// first row whose message, cast to size_t, differs from its index. For example, swapping the
// SetBlendFunc and Create rows puts value 35 at index 34 and fails the build.
constexpr bool rowsFollowTheEnumeration() {
    for (size_t i = 0; i < std::size(kCountMessages); ++i)
        if (static_cast<size_t>(kCountMessages[i].message) != i) return false;
    return true;
}

// A row lookup by position cannot hand one form another's text.
static_assert(rowsFollowTheEnumeration(), "count message rows out of the enumeration's order");
// The order check alone would pass a table that stops early. This check requires 39 rows, one for
// each value from 0 up to SetTexParameters (38), so an enumerator added before SetTexParameters
// without its row fails to compile. A value added after SetTexParameters would escape both checks,
// which is why it must stay last.
static_assert(std::size(kCountMessages) == static_cast<size_t>(CountMessage::SetTexParameters) + 1,
              "a count message form without its row");

}  // namespace

// Picks the row by the enumerator's value and raises that text through luaL_error, which throws
// into Lua and does not come back. The int return only lets a binding write return
// wrongCount(...).
int wrongCount(lua_State* L, CountMessage message, const char* name, int received, int expected) {
    const size_t i = static_cast<size_t>(message);
    // A value cast from outside the enumeration falls back to the Standard row rather than reading
    // past the table.
    const CountMessageRow& row = i < std::size(kCountMessages) ? kCountMessages[i] : kCountMessages[0];
    // Name-less forms get only the two counts, so name is ignored. For example, Create with 3 and
    // 2 raises "create wrong number of arguments: 3, was expecting 2\n".
    if (!row.takesName) return luaL_error(L, row.format, received, expected);
    // A null name becomes "" so the %s always has a string to read. For example, Quoted with
    // "addChild", 0 and 1 gives "'addChild' has wrong number of arguments: 0, was expecting 1\n".
    return luaL_error(L, row.format, name ? name : "", received, expected);
}

}  // namespace bindings
