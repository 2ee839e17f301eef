// The extension module's class rows that events push (controls, table views).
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

}  // namespace

int registerExtensionGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kExtensionRows);
}
