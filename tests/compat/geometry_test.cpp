// CCPoint, CCRect and CCSize hand out plain tables and refuse other argument lists.
#include "CompatFixture.h"
#include "LuaDump.h"

namespace {

struct GeometryCase {
    const char* expression;
    const char* expected;
};

TEST_F(CompatTest, GeometryConstructorsGivePlainTables) {
    // Installs `dump`. `describe` rejects anything that is not a table, or that carries a
    // metatable, so only plain tables pass.
    defineLuaDump(L);
    run(R"(function describe(t)
             if type(t) ~= "table" or getmetatable(t) ~= nil then return "not a plain table" end
             return dump(t)
           end)");
    // '5' is converted to the number 5, and -1e39 comes back as the lowest finite float, which
    // shows the values pass through single precision. A missing argument list gives zeros.
    const GeometryCase cases[] = {
        {"CCPoint(3, 4)", "{x=3,y=4}"},
        {"CCPoint:new(3, 4)", "{x=3,y=4}"},
        {"CCPoint:new_local(3, 4)", "{x=3,y=4}"},
        {"CCPoint:new()", "{x=0,y=0}"},
        {"CCPoint('5', 6)", "{x=5,y=6}"},
        {"CCPoint(0.5, -1e39)", "{x=0.5,y=-3.4028234663853e+38}"},
        {"CCRect(1, 2, 3, 4)", "{height=4,width=3,x=1,y=2}"},
        {"CCRect:new_local()", "{height=0,width=0,x=0,y=0}"},
        {"CCSize(5, 6)", "{height=6,width=5}"},
        {"CCSize()", "{height=0,width=0}"},
    };
    for (const GeometryCase& c : cases)
        EXPECT_EQ(eval(std::string("describe(") + c.expression + ")"), c.expected) << c.expression;
}

TEST_F(CompatTest, GeometryConstructorsRefuseOtherArgumentLists) {
    // These are wrong counts, non-numeric strings, a table argument, and a dot call with no class
    // table in front. Each one raises the 'new' error.
    const char* calls[] = {
        "CCPoint:new(1)",    "CCPoint(1, 2, 3)",  "CCPoint:new('a', 'b')",
        "CCRect(1, 2, 3)",   "CCSize:new({}, 1)",
        "CCPoint.new(5, 6)",  // no class table in front
    };
    for (const char* call : calls)
        EXPECT_NE(errorOf(call).find("error in function 'new'."), std::string::npos) << call;
}

}  // namespace
