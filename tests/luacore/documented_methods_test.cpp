// Every method and field the bindings reference (docs/bindings) lists for a class or module table is in that
// table of a Lua state built as the program builds it.
#include "DocTables.h"
#include "LuaTestFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The class table registered under the name, else the table the global path names ("gl", "cc.utils",
// "_G"); pushes it, or nil.
void pushOwnTable(lua_State* L, const std::string& name) {
    lua_getfield(L, LUA_REGISTRYINDEX, name.c_str());
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (size_t start = 0; name != "_G" && start <= name.size() && lua_istable(L, -1);) {
        const size_t dot = std::min(name.find('.', start), name.size());
        lua_getfield(L, -1, name.substr(start, dot - start).c_str());
        lua_remove(L, -2);
        start = dot + 1;
    }
}

// A row of a field rather than a method: its arguments cell says "field, ...", "field: ..." or "number
// field".
bool isField(const std::string& arguments) {
    const size_t end = arguments.find_first_of(" ,:");
    return arguments.substr(0, end) == "field" ||
           (arguments.size() > 6 && arguments.compare(arguments.size() - 6, 6, " field") == 0);
}

// "" when the table itself holds the entry, else what is wrong: a method as a function, a field as a value
// (a constant) or as a getter in its ".get" table. An entry that a base answers for does not count: looked up
// through the bases, `cc.Layer:create` would answer for `cc.Control:create` and make the wrong object.
std::string lookUp(lua_State* L, const std::string& owner, const std::string& name, bool field) {
    pushOwnTable(L, owner);
    std::string problem;
    if (!lua_istable(L, -1)) {
        problem = "no such table";
    } else if (!field) {
        lua_pushstring(L, name.c_str());
        lua_rawget(L, -2);
        if (!lua_isfunction(L, -1)) problem = "no such method";
        lua_pop(L, 1);
    } else {
        lua_pushstring(L, name.c_str());
        lua_rawget(L, -2);
        lua_pushstring(L, ".get");
        lua_rawget(L, -3);
        if (lua_istable(L, -1)) {
            lua_pushstring(L, name.c_str());
            lua_rawget(L, -2);
            lua_replace(L, -2);
        }
        if (lua_isnil(L, -2) && !lua_isfunction(L, -1)) problem = "no such field";
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return problem;
}

std::vector<std::string> bindingPages() {
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(HALVORA_SOURCE_DIR "/docs/bindings"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path().string());
    return pages;
}

}  // namespace

TEST_F(LuaTest, EveryDocumentedMethodAndFieldIsOnItsOwnTable) {
    const std::vector<std::string> columns = {"method", "arguments", "results", "errors"};
    size_t documented = 0;
    std::string missing;
    for (const std::string& page : bindingPages()) {
        for (const DocRow& row : docTableRows(page)) {
            if (row.columns != columns) continue;
            const std::string method = docCode(row.cells[0]);
            if (method.empty() || row.cells.size() != columns.size()) {
                ADD_FAILURE() << page << ": not a | `method` | ... | row: " << row.line;
                continue;
            }
            ++documented;
            const std::string problem = lookUp(L, row.heading, method, isField(row.cells[1]));
            if (!problem.empty()) missing += "\n  " + row.heading + ":" + method + " (" + problem + ")";
        }
    }
    ASSERT_GT(documented, 0u) << "no method rows read from docs/bindings";
    EXPECT_EQ(missing, "") << "documented but missing from a fresh Lua state:" << missing;
}
