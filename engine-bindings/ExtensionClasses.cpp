// The extension and studio modules' class rows that events push (table views, armatures).
#include "ExtensionClasses.h"

#include "ClassRows.h"

namespace {

#define LUA_ONLY_ROW(lua, shortName, base) \
    { lua, shortName, base, nullptr, nullptr, nullptr }

const bindings::ClassRow kExtensionRows[] = {
    LUA_ONLY_ROW("cc.Control", "Control", "cc.Layer"),
    LUA_ONLY_ROW("cc.ScrollView", "ScrollView", "cc.Layer"),
    LUA_ONLY_ROW("cc.TableView", "TableView", "cc.ScrollView"),
    LUA_ONLY_ROW("cc.TableViewCell", "TableViewCell", "cc.Node"),
};

const bindings::ClassRow kStudioRows[] = {
    LUA_ONLY_ROW("ccs.Armature", "Armature", "cc.Node"),
    LUA_ONLY_ROW("ccs.Bone", "Bone", "cc.Node"),
};

}  // namespace

int registerExtensionGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kExtensionRows);
}

int registerStudioGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kStudioRows);
}
