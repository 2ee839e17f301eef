// The global matrix and vector functions: results, argument-count and type rules, untouched arguments.
#include "CoreBindFixture.h"
#include "LuaDump.h"

#include <string>
#include <vector>

namespace {

// Prints the results of a call: "none", or each value with numbers rounded, since float math differs in the
// last digits.
const char kShow[] = R"(
local function round(v)
  local r = string.format("%.4f", v):gsub("0+$", ""):gsub("%.$", "")
  if r == "-0" then r = "0" end
  return r
end
function show(...)
  local n = select('#', ...)
  if n == 0 then return "none" end
  local out = {}
  for i = 1, n do out[#out + 1] = dump((select(i, ...)), round) end
  return table.concat(out, " ")
end
I = {1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1}
T = {1,0,0,0, 0,1,0,0, 0,0,1,0, 1,2,3,1}
M = {1,2,3,4, 5,6,7,8, 9,10,11,12, 13,14,15,16}
)";

// Matrices are listed column by column, as the translation in elements 13 to 15 shows. A quarter
// turn about z has cos = 0 and sin = 1, so the first column (0,1,0,0) sends x to y.
const char kIdentity[] = "{1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1}";
const char kTranslation123[] = "{1,0,0,0,0,1,0,0,0,0,1,0,1,2,3,1}";
const char kRotationZQuarter[] = "{0,1,0,0,-1,0,0,0,0,0,1,0,0,0,0,1}";

class MathFunctionsTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        // Registers the dump function that show() uses to print tables with rounded numbers.
        defineLuaDump(L);
        run(kShow);
    }
    // Wraps the call in show(), so a call that returns nothing prints "none" rather than an empty
    // string.
    std::string show(const std::string& call) { return eval("show(" + call + ")"); }
};

struct Case {
    const char* call;
    std::string expected;
};

// The argument rules differ by function. mat4_multiply and vec3_cross ignore a third argument,
// while mat4_setIdentity, mat4_translate and mat4_createRotation with two numbers reject extra or
// wrong ones. A failed conversion returns no values at all.
TEST_F(MathFunctionsTest, ResultsFollowTheArgumentRules) {
    // Worked examples: T moves (1,1,1,1) to (2,3,4,1), but with w = 0 the translation drops out
    // and (1,1,1) comes back. The inverse of T negates its translation. A non-number angle with an
    // axis gives identity.
    const std::vector<Case> cases = {
        {"mat4_multiply(I, M)", "{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}"},
        {"mat4_multiply(M, I, 'extra')", "{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}"},
        {"mat4_multiply(I)", "none"},
        {"mat4_multiply({1,2,3}, I)", "none"},
        {"mat4_setIdentity(M)", kIdentity},
        {"mat4_setIdentity(M, 1)", "none"},
        {"mat4_setIdentity('x')", "none"},
        {"mat4_translate(I, {x = 1, y = 2, z = 3})", kTranslation123},
        {"mat4_translate(I, {x = 1, y = 2, z = 3}, 0)", "none"},
        {"mat4_translate(I, 5)", "none"},
        {"mat4_createTranslation(1, 2, 3)", kTranslation123},
        {"mat4_createTranslation({x = 1, y = 2, z = 3})", kTranslation123},
        {"mat4_createTranslation('a', 2, 3)", "none"},
        {"mat4_createTranslation(1, 2)", "none"},
        {"mat4_createRotationZ(M, math.pi / 2)", kRotationZQuarter},
        {"mat4_createRotationZ(M)", "none"},
        {"mat4_createRotationZ({}, 1)", "none"},
        {"mat4_createRotation({x = 0, y = 0, z = 0, w = 1})", kIdentity},
        {"mat4_createRotation({x = 0, y = 0, z = 1}, math.pi / 2)", kRotationZQuarter},
        {"mat4_createRotation({x = 0, y = 0, z = 1}, 'not a number')", kIdentity},
        {"mat4_createRotation(1, 2)", "none"},
        {"mat4_createRotation()", "none"},
        {"mat4_getInversed(T)", "{1,0,0,0,0,1,0,0,0,0,1,0,-1,-2,-3,1}"},
        {"mat4_getInversed(true)", "none"},
        {"mat4_transformVector(T, {x = 1, y = 1, z = 1, w = 1})", "{w=1,x=2,y=3,z=4}"},
        {"mat4_transformVector(T, {x = 1, y = 1, z = 1, w = 0}, 'ignored')", "{w=0,x=1,y=1,z=1}"},
        {"mat4_transformVector(T, 1, 1, 1, 1)", "{x=2,y=3,z=4}"},
        {"mat4_transformVector(T, 1, 1, 1)", "none"},
        {"mat4_transformVector(T, 1, 'y', 1, 1)", "none"},
        {"vec3_cross({x = 1, y = 0, z = 0}, {x = 0, y = 1, z = 0})", "{x=0,y=0,z=1}"},
        {"vec3_cross({x = 0, y = 1, z = 0}, {x = 1, y = 0, z = 0}, {x = 9, y = 9, z = 9})", "{x=0,y=0,z=-1}"},
        {"vec3_cross({x = 1, y = 0, z = 0})", "none"},
        {"vec3_cross({x = 1, y = 0, z = 0}, 'b')", "none"},
    };
    // Streaming the call text names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(show(c.call), c.expected) << c.call;
}

TEST_F(MathFunctionsTest, DecomposeReturnsOnlyTheRequestedParts) {
    // The contents of S and Q do not matter. Passing a table only marks that part as requested.
    run("S = {x = 0, y = 0, z = 0}; Q = {x = 0, y = 0, z = 0, w = 1}");
    // Translation by (1, 2, 3) of a quarter turn about z scaled by 2.
    run("R = mat4_multiply(T, mat4_createRotationZ(I, math.pi / 2)); for i = 1, 12 do R[i] = R[i] * 2 end");
    // Worked: T times a z quarter turn keeps translation (1,2,3) in elements 13 to 15. Doubling
    // elements 1 to 12 scales each axis column to length 2. The rotation quaternion is (0, 0, sin
    // 45°, cos 45°), shown as 0.7071 twice. Only requested parts appear as keys.
    const std::vector<Case> cases = {
        {"mat4_decompose(R, nil, Q, nil)", "{rotation={w=0.7071,x=0,y=0,z=0.7071}}"},
        {"mat4_decompose(R, S, nil, nil)", "{scale={x=2,y=2,z=2}}"},
        {"mat4_decompose(R, nil, nil, S)", "{translation={x=1,y=2,z=3}}"},
        {"mat4_decompose(R, S, nil, S)", "{scale={x=2,y=2,z=2},translation={x=1,y=2,z=3}}"},
        {"mat4_decompose(R, S, Q, S)",
         "{rotation={w=0.7071,x=0,y=0,z=0.7071},scale={x=2,y=2,z=2},translation={x=1,y=2,z=3}}"},
        // Absent arguments count as requested and fail to convert.
        {"mat4_decompose(R, S)", "none"},
        {"mat4_decompose(R, nil, nil, nil)", "none"},
        {"mat4_decompose(R, 5, nil, nil)", "none"},
        {"mat4_decompose({1, 2}, S, nil, nil)", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(c.call), c.expected) << c.call;
}

TEST_F(MathFunctionsTest, ArgumentTablesAreLeftUnchanged) {
    // a is both the first operand and the ignored third argument. It must still hold its original
    // values afterwards.
    run("local a = {x = 1, y = 0, z = 0}; vec3_cross(a, {x = 0, y = 1, z = 0}, a); A = a");
    // Each call returns a new matrix. None of them, setIdentity included, writes into M.
    run("mat4_setIdentity(M); mat4_createRotationZ(M, 1); mat4_translate(M, {x = 1, y = 1, z = 1})");
    EXPECT_EQ(show("A"), "{x=1,y=0,z=0}");
    EXPECT_EQ(show("M"), "{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}");
}

}  // namespace
