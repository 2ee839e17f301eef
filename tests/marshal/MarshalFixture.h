// A bare Lua state per test with the tests' dump of Lua values, and one-call decode and encode.
#pragma once

#include "CppLua/BufToTable.h"
#include "CppLua/TableToBuf.h"
#include "Socket/Packet.h"
#include "LuaDump.h"
#include "LuaSnippets.h"
#include "hex.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace marshaltest {

// Drops only space characters, so expected hex in the rows can be grouped by field with blanks;
// tabs or line feeds would stay in and make the comparison fail.
inline std::string stripBlanks(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

// Result of one decode: ok is what BufToTable returned, table is the dump text of the result
// table, and curpos and maxalignment are read back from the ByteAlignState after the call.
struct Decoded {
    bool ok;
    std::string table;  // dump of the result table
    std::int64_t curpos;
    int maxalignment;
};

// raiseText holds whatever TableToBuf wrote through its last argument; hex covers only the bytes
// up to curpos.
struct Encoded {
    bool ok;
    std::string hex;
    std::int64_t curpos;
    std::string raiseText;
};

class MarshalTest : public ::testing::Test {
protected:
    lua_State* L = nullptr;
    // Lua stack height taken once setup is done; TearDown compares against it to confirm that each
    // test leaves the stack as it found it.
    int height = 0;

    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        // dumpAt calls a global named dump, so this must run before any test code does. Height is
        // taken afterwards, so anything setup leaves on the stack counts as the baseline.
        defineLuaDump(L);
        height = lua_gettop(L);
    }

    void TearDown() override {
        // EXPECT rather than ASSERT, so lua_close below still runs when the height is wrong.
        EXPECT_EQ(lua_gettop(L), height) << "stack height changed";
        lua_close(L);
    }

    void run(const std::string& code) { luaRun(L, code); }

    // Pushes the value of a Lua expression.
    void push(const std::string& expr) { luaPush(L, expr); }

    std::string dumpAt(int index) {
        lua_getglobal(L, "dump");
        // Pushing dump shifts every relative index by one, so a negative index is moved down: -1,
        // the value that was on top, is now at -2. Positive indices are absolute and stay as they
        // are.
        lua_pushvalue(L, index < 0 ? index - 1 : index);
        lua_call(L, 1, 1);
        // The text is copied into a std::string before the pop, because the pointer from
        // lua_tostring only stays valid while the value is on the stack.
        std::string s = lua_tostring(L, -1);
        lua_pop(L, 1);
        return s;
    }

    // Decodes bytes; types is a Lua expression for the types table, or empty for none.
    Decoded decodeBytes(const std::string& bytes, const std::string& depict, int pack = 8,
                        const std::string& types = "") {
        // 0 passes no types table.
        int typesIndex = 0;
        if (!types.empty()) {
            push(types);
            typesIndex = lua_gettop(L);
        }
        // Taken after the types table is pushed, so the result table is expected one slot above
        // it.
        const int before = lua_gettop(L);
        ByteAlignState bali;
        bali.pack = pack;
        const bool ok =
            BufToTable(L, bytes.data(), static_cast<std::int64_t>(bytes.size()), depict, bali, typesIndex);
        EXPECT_EQ(lua_gettop(L), before + 1) << "the result table is the only thing left";
        // The dump has to be taken before settop below removes the result table.
        Decoded d{ok, dumpAt(-1), bali.curpos, bali.maxalignment};
        // Removes the result table, and the types table if one was given. Example: an empty stack
        // with types puts types at 1, so before is 1, the result goes to 2, and settop(0) clears
        // both.
        lua_settop(L, before - (types.empty() ? 0 : 1));
        return d;
    }

    Decoded decode(const std::string& hex, const std::string& depict, int pack = 8,
                   const std::string& types = "") {
        return decodeBytes(FromHexText(hex), depict, pack, types);
    }

    // Encodes the value of a Lua expression into a zeroed buffer of bufsz bytes.
    Encoded encode(const std::string& expr, const std::string& depict, int pack = 8,
                   const std::string& types = "", std::int64_t bufsz = SOCKET_RECORD_BUFFER) {
        push(expr);
        // An absolute index, so pushing the types table next does not move it.
        const int tableIndex = lua_gettop(L);
        int typesIndex = 0;
        if (!types.empty()) {
            push(types);
            typesIndex = lua_gettop(L);
        }
        const int before = lua_gettop(L);
        // Sixteen zero bytes past bufsz act as a guard zone; the loop below fails the test if
        // TableToBuf wrote into any of them.
        std::vector<char> buf(static_cast<std::size_t>(bufsz) + 16, 0);
        ByteAlignState bali;
        bali.pack = pack;
        std::string raiseText;
        const bool ok = TableToBuf(L, tableIndex, buf.data(), bufsz, depict, bali, typesIndex, &raiseText);
        EXPECT_EQ(lua_gettop(L), before);
        EXPECT_LE(bali.curpos, bufsz);
        for (std::size_t i = static_cast<std::size_t>(bufsz); i < buf.size(); ++i) {
            EXPECT_EQ(buf[i], 0) << "written past the buffer at " << i;
        }
        // One settop drops both the source table and the types table, restoring the height from
        // before push(expr).
        lua_settop(L, tableIndex - 1);
        // Only the first curpos bytes become hex, so the zeroed rest of the buffer never shows up
        // in comparisons.
        return {ok, ToHex(std::string(buf.data(), static_cast<std::size_t>(bali.curpos))), bali.curpos,
                raiseText};
    }
};

}  // namespace marshaltest
