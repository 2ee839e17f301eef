// Protected calls, results, handler ids, stack heights, asserts, print and the package loaders.
#include "LogCapture.h"
#include "LuaTestFixture.h"

#include <string>
#include <vector>

using namespace cocos2d;

// executeString turns the chunk's result into an int: numeric strings convert ("12" to 12), true
// and false give 1 and 0, fractions truncate toward zero (3.9 to 3, -3.9 to -3), values beyond int
// saturate to its bounds, and NaN, non-numbers, runtime errors and syntax errors all give 0.
TEST_F(LuaTest, ChunkResultsConvertToInt) {
    struct Case {
        const char* code;
        int expected;
    } cases[] = {
        {"return '12'", 12},
        {"return true", 1},
        {"return false", 0},
        {"return {}", 0},
        {"return", 0},
        {"return 3.9", 3},
        {"return -3.9", -3},
        {"return 'abc'", 0},
        {"return nil", 0},
        {"return 1e300", 2147483647},
        {"return -1e300", -2147483647 - 1},
        {"return 0/0", 0},
        {"error('x')", 0},
        {"return 1 +", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stack->executeString(c.code), c.expected) << c.code;
}

TEST_F(LuaTest, HandlerWithoutFunctionGivesZeroAndLeavesTheStackAsFound) {
    lua_pushstring(L, "caller's value");
    int height = lua_gettop(L);
    stack->pushInt(1);
    stack->pushInt(2);
    // With no function behind the id the call still removes the two arguments it was given and
    // returns 0.
    EXPECT_EQ(stack->executeFunctionByHandler(987654, 2), 0);
    EXPECT_EQ(lua_gettop(L), height);
    EXPECT_STREQ(lua_tostring(L, -1), "caller's value");

    stack->pushInt(1);
    // The reader must not be called when there is no function to produce results.
    EXPECT_EQ(stack->executeFunction(987654, 1, 1, [](lua_State*, int) { ADD_FAILURE() << "reader called"; }),
              0);
    EXPECT_EQ(lua_gettop(L), height);
    lua_pop(L, 1);
}

TEST_F(LuaTest, HandlerCallPassesArgumentsAndRestoresTheHeight) {
    int id = refFunction("function(a, b) return a * 10 + b end");
    lua_pushstring(L, "keep");
    stack->pushInt(4);
    stack->pushInt(2);
    // 4 * 10 + 2 gives 42; afterwards the arguments and the result are gone and only "keep" stays
    // above baseTop.
    EXPECT_EQ(stack->executeFunctionByHandler(id, 2), 42);
    EXPECT_EQ(lua_gettop(L), baseTop + 1);
    lua_pop(L, 1);

    // More arguments than the stack's reserve: the call grows the stack for what it pushes itself.
    int sum =
        refFunction("function(...) local s = 0 for _, v in ipairs({...}) do s = s + v end return s end");
    const int count = 200;
    // The test reserves room for its own 200 pushes; the sum 200 * 201 / 2 = 20100 shows every
    // argument reached the function.
    ASSERT_TRUE(lua_checkstack(L, count));
    for (int i = 1; i <= count; ++i)
        stack->pushInt(i);
    EXPECT_EQ(stack->executeFunctionByHandler(sum, count), count * (count + 1) / 2);
    EXPECT_EQ(lua_gettop(L), baseTop);
}

TEST_F(LuaTest, LuaErrorsNeverEscapeAndReachTheTraceback) {
    run("caught = {} function __G__TRACKBACK__(msg) caught[#caught + 1] = tostring(msg) return msg end");
    EXPECT_EQ(stack->executeString("error('boom')"), 0);
    int id = refFunction("function() local t = nil; return t.x end");
    EXPECT_EQ(stack->executeFunctionByHandler(id, 0), 0);
    stack->pushInt(1);
    EXPECT_EQ(stack->executeFunction(id, 1, 1, nullptr), 0);
    // All three failures, from a string chunk, a handler and a call with a reader, reach the
    // scripts' handler.
    EXPECT_EQ(eval("#caught"), "3");
    EXPECT_NE(eval("caught[1]").find("boom"), std::string::npos);
    EXPECT_NE(eval("caught[2]").find("attempt to index"), std::string::npos);
    // The depth count is unwound on the error path as well, so it is back to zero after three
    // failed calls.
    EXPECT_EQ(stack->getCallDepth(), 0);
}

namespace {
// The sink installed below appends every line it is given here, so the test can compare it with
// the log.
std::vector<std::string> g_sunkLines;
void keepSunkLine(const char* line) {
    g_sunkLines.push_back(line);
}
}  // namespace

TEST_F(LuaTest, AnErrorNoTracebackTakesIsOneLoggedLineAndReachesTheSink) {
    // Every way into Lua that calls a function.
    const struct {
        const char* way;
        int (*call)(LuaStack* stack, int handler);
    } ways[] = {
        {"executeFunctionByHandler", [](LuaStack* s, int h) { return s->executeFunctionByHandler(h, 0); }},
        {"executeFunction with a reader",
         [](LuaStack* s, int h) { return s->executeFunction(h, 0, 1, nullptr); }},
        {"executeFunctionToArray",
         [](LuaStack* s, int h) { return s->executeFunctionToArray(h, 0, 1, nullptr); }},
        {"executeFunction",
         [](LuaStack* s, int h) {
             // This way pushes the function itself and calls whatever is on top with no arguments.
             s->pushFunctionByHandler(h);
             return s->executeFunction(0);
         }},
    };
    const int failing = refFunction("function() local t = nil; return t.x end");
    // A table thrown as the error has no text, and the log shows a fixed description in its place.
    const int throwsTable = refFunction("function() error({}) end");
    LogCapture log;
    LuaStack::setUnhandledErrorSink(keepSunkLine);
    g_sunkLines.clear();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        log.clear();
        g_sunkLines.clear();
        EXPECT_EQ(way.call(stack, failing), 0);
        const std::vector<std::string> logged = log.lines();
        ASSERT_EQ(logged.size(), 1u);
        // The first 12 characters are the "[LUA ERROR] " prefix, space included.
        EXPECT_EQ(logged[0].compare(0, 12, "[LUA ERROR] "), 0) << logged[0];
        EXPECT_NE(logged[0].find("attempt to index local 't' (a nil value)"), std::string::npos) << logged[0];
        // The sink gets exactly the lines that were logged, in the same order.
        EXPECT_EQ(g_sunkLines, logged);
    }
    log.clear();
    EXPECT_EQ(stack->executeFunctionByHandler(throwsTable, 0), 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[LUA ERROR] (error object is a table value)"}));

    // With the scripts' own handler nothing is added: reporting is theirs.
    run("function __G__TRACKBACK__(message) return message end");
    log.clear();
    g_sunkLines.clear();
    for (const auto& way : ways)
        EXPECT_EQ(way.call(stack, failing), 0) << way.way;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(g_sunkLines.empty());

    // Removing the sink keeps later tests from writing into g_sunkLines.
    LuaStack::setUnhandledErrorSink(nullptr);
}

namespace {
// A binding that dispatches into Lua in the middle of its own work, then reads its own arguments again.
int nestedDispatch(lua_State* L) {
    LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
    // Argument 1 is a handler id and argument 2 a string; the string is read again only after the
    // inner call, so any disturbance of this binding's frame would show in `result`.
    int handler = static_cast<int>(lua_tointeger(L, 1));
    stack->pushString("inner");
    stack->executeFunctionByHandler(handler, 1);
    lua_pushstring(L, lua_tostring(L, 2));  // argument 2 must still be there
    return 1;
}

int assertInBinding(lua_State* L) {
    // A nil message reaches handleAssert as nullptr, which the report shows as "unknown".
    const char* msg = lua_isnil(L, 1) ? nullptr : lua_tostring(L, 1);
    LuaEngine::getInstance()->handleAssert(msg);
    return 0;
}
}  // namespace

TEST_F(LuaTest, NestedDispatchKeepsTheCallingBindingsFrame) {
    lua_register(L, "nestedDispatch", nestedDispatch);
    int inner = refFunction("function(s) innerSaw = s end");
    run("result = nestedDispatch(" + std::to_string(inner) + ", 'my argument')");
    EXPECT_EQ(eval("innerSaw"), "inner");
    EXPECT_EQ(eval("result"), "my argument");
}

TEST_F(LuaTest, HandleAssertOnlyInsideACall) {
    EXPECT_FALSE(stack->handleAssert("outside"));
    EXPECT_FALSE(engine->handleAssert("outside"));
    lua_register(L, "assertInBinding", assertInBinding);
    run("caught = {} function __G__TRACKBACK__(msg) caught[#caught + 1] = msg return msg end");
    // Inside a call the assert raises a Lua error, so the rest of the chunk never runs and
    // `reached` stays nil.
    EXPECT_EQ(stack->executeString("assertInBinding('size < 0') reached = true"), 0);
    EXPECT_EQ(stack->executeString("assertInBinding(nil)"), 0);
    EXPECT_EQ(eval("reached"), "nil");
    EXPECT_NE(eval("caught[1]").find("ASSERT FAILED ON LUA EXECUTE: size < 0"), std::string::npos);
    EXPECT_NE(eval("caught[2]").find("ASSERT FAILED ON LUA EXECUTE: unknown"), std::string::npos);
}

TEST_F(LuaTest, ReaderTakesTheResultsAndTheHeightIsRestored) {
    int id = refFunction("function(i) return i * 2, 'w' end");
    std::vector<std::string> seen;
    stack->pushInt(21);
    EXPECT_EQ(stack->executeFunction(id, 1, 2,
                                     [&](lua_State* S, int n) {
                                         // The reader gets the result count n = 2 and reads from
                                         // -2 up to -1, so the first result ("42") comes first.
                                         for (int i = n; i >= 1; --i)
                                             seen.push_back(lua_tostring(S, -i));
                                         lua_pop(S, n);
                                     }),
              1);
    EXPECT_EQ(seen, (std::vector<std::string>{"42", "w"}));
    // A reader that leaves the results behind does not unbalance the stack either.
    stack->pushInt(1);
    EXPECT_EQ(stack->executeFunction(id, 1, 2, [](lua_State*, int) {}), 1);
}

TEST_F(LuaTest, AddedLoaderGoesSecondAndTheSearchersKeepTheirOrder) {
    run("before = {} for i, f in ipairs(package.loaders) do before[i] = f end");
    // The new loader goes in at index 2, and every later searcher moves up by one.
    engine->addLuaLoader([](lua_State*) { return 0; });
    run("after = package.loaders");
    EXPECT_EQ(eval("#after"), std::to_string(std::stoi(eval("#before")) + 1));
    EXPECT_EQ(eval("after[1] == before[1]"), "true");
    EXPECT_EQ(eval("after[2] ~= before[2]"), "true");
    run("for i = 2, #before do assert(after[i + 1] == before[i], i) end");
    // The script loader sits right behind the new loader, ahead of the standard searchers.
    EXPECT_EQ(eval("#before"), "5");
}

TEST_F(LuaTest, ReloadRequiresAgainAndEmptyNamesDoNothing) {
    run("loads = 0 package.preload['counted'] = function() loads = loads + 1 return loads end");
    run("require('counted')");
    // reload clears the module and requires it again, so the preload function runs a second time
    // and package.loaded.counted becomes 2.
    EXPECT_EQ(engine->reload("counted"), 0);
    EXPECT_EQ(eval("loads"), "2");
    EXPECT_EQ(eval("package.loaded.counted"), "2");
    EXPECT_EQ(engine->reload("never_loaded_before"), 0);  // still required: its failure stays inside Lua
    // An empty or null name is refused with 1 and nothing is required.
    EXPECT_EQ(engine->reload(""), 1);
    EXPECT_EQ(engine->reload(nullptr), 1);
    // The name is a value, never code.
    EXPECT_EQ(engine->reload("x') os.exit(3) --"), 0);
}

TEST_F(LuaTest, PrintJoinsWithTabsAndReleasePrintLogs) {
    LogCapture log;
    // Plain print writes nothing to the log; release_print joins its arguments with tabs after
    // tostring, so nil and true appear as words.
    run("print('quiet') release_print('a', 1, nil, true)");
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[LUA-print] a\t1\tnil\ttrue");
    EXPECT_EQ(eval("select(2, pcall(print, setmetatable({}, {__tostring = function() return {} end})))"),
              "'tostring' must return a string to 'print'");
}

TEST_F(LuaTest, SearchPathAndGlobalFunctions) {
    run("package.path = 'a/?.lua'");
    engine->addSearchPath("/opt/scripts");
    // addSearchPath appends ";/opt/scripts/?.lua" to whatever package.path already holds.
    EXPECT_EQ(eval("package.path"), "a/?.lua;/opt/scripts/?.lua");
    run("function answer() return '7' end notAFunction = 3");
    // The global's result converts as in executeString, so '7' gives 7; a non-function, a missing
    // name and a null chunk give 0.
    EXPECT_EQ(engine->executeGlobalFunction("answer"), 7);
    EXPECT_EQ(engine->executeGlobalFunction("notAFunction"), 0);
    EXPECT_EQ(engine->executeGlobalFunction("missing"), 0);
    EXPECT_EQ(engine->executeString(nullptr), 0);
}

TEST_F(LuaTest, EmptySignOrKeyTurnsDecryptionOff) {
    // Decryption is on only when both the key and the sign are present and non-empty.
    stack->setXxteaKeyAndSign("TestKey-0123456", 15, "", 0);
    EXPECT_FALSE(stack->isXxteaEnabled());
    stack->setXxteaKeyAndSign(nullptr, 0, "BbhrTbtiZ", 9);
    EXPECT_FALSE(stack->isXxteaEnabled());
    stack->setXxteaKeyAndSign("TestKey-0123456", 15, "BbhrTbtiZ", 9);
    EXPECT_TRUE(stack->isXxteaEnabled());
    stack->clearXxteaKeyAndSign();
    EXPECT_FALSE(stack->isXxteaEnabled());
}

TEST_F(LuaTest, LuaValuesPushInKeyAndListOrder) {
    LuaValueDict inner;
    inner["b"] = LuaValue::fromInt(2);
    inner["a"] = LuaValue::fromCString(nullptr);
    LuaValueArray list;
    list.push_back(LuaValue::fromString("x"));
    list.push_back(LuaValue::fromDict(inner));
    list.push_back(LuaValue::fromBoolean(true));
    list.push_back(LuaValue::fromFloat(0.5f));
    stack->pushLuaValueArray(list);
    lua_setglobal(L, "v");
    // A null C string is pushed as an empty string, which is why concatenating v[2].a gives "x||2"
    // and not an error.
    EXPECT_EQ(eval("v[1] .. '|' .. v[2].a .. '|' .. v[2].b .. '|' .. tostring(v[3]) .. '|' .. v[4]"),
              "x||2|true|0.5");
    run("keys = {} for k in pairs(v[2]) do keys[#keys + 1] = k end table.sort(keys)");
    EXPECT_EQ(eval("table.concat(keys, ',')"), "a,b");
}

TEST_F(LuaTest, DeeplyNestedLuaValuesStopAtTheDepthCapWithNil) {
    LuaValue value = LuaValue::fromInt(7);
    // The 300 nested arrays go deeper than the push goes: past its depth cap it pushes nil, so the
    // loop below counts tables until it meets a non-table.
    for (int i = 0; i < 300; ++i) {
        LuaValueArray a;
        a.push_back(value);
        value = LuaValue::fromArray(a);
    }
    stack->pushLuaValue(value);
    lua_setglobal(L, "deep");
    run("depth = 0 local t = deep while type(t) == 'table' do depth = depth + 1 t = t[1] end");
    int depth = std::stoi(eval("depth"));
    EXPECT_GT(depth, 10);
    EXPECT_LT(depth, 300);
}

TEST_F(LuaTest, ObjectLuaValueRetainsItsObjectPerCopy) {
    struct Probe : Ref {};
    auto* probe = new Probe();
    {
        LuaValue a = LuaValue::fromObject(probe, "cc.Ref");
        LuaValue b = a;
        // Each LuaValue holds its own retain: 1 from new, plus one for a and one for its copy b,
        // gives 3; leaving the scope gives both back, back to 1.
        EXPECT_EQ(probe->getReferenceCount(), 3u);
    }
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    LuaValue none = LuaValue::fromObject(nullptr, "cc.Ref");
    // A LuaValue made from a null object pushes nil.
    stack->pushLuaValue(none);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    probe->release();
}
