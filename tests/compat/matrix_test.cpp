// kmGL matrix-stack globals on the model-view stack.
#include "CompatFixture.h"

#include "math/Mat4.h"

namespace {

using cocos2d::Director;
using cocos2d::MATRIX_STACK_TYPE;

const cocos2d::Mat4& modelView() {
    return Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// Twenty numbers fill m[0] through m[15] with 1 through 16 in order, and the four past the
// sixteenth are dropped without an error.
TEST_F(CompatTest, LoadMatrixTakesAtMostSixteenNumbers) {
    run("kmGLLoadMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelView().m[i], static_cast<float>(i + 1));

    // Three numbers set only m[0], m[1] and m[2] to 5, 6 and 7; every other entry must match a
    // default-constructed Mat4, so nothing of the previous sixteen-number load survives.
    run("kmGLLoadMatrix({5, 6, 7})");
    cocos2d::Mat4 expected;
    expected.m[0] = 5;
    expected.m[1] = 6;
    expected.m[2] = 7;
    // The index is streamed into the failure message so a mismatch names the entry.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelView().m[i], expected.m[i]) << i;

    // A single number still loads, and it is stored as a float, so 0.1 compares equal to 0.1f.
    run("kmGLLoadMatrix({0.1})");
    EXPECT_EQ(modelView().m[0], 0.1f);
}

TEST_F(CompatTest, LoadMatrixRefusesNonNumbersAndLeavesTheMatrix) {
    run("kmGLLoadMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})");
    // Each call breaks a different rule: a non-number inside the table, a number instead of a
    // table, no argument at all, and an extra argument after the table.
    const char* calls[] = {"kmGLLoadMatrix({1, 2, 'abc', 4})", "kmGLLoadMatrix(5)", "kmGLLoadMatrix()",
                           "kmGLLoadMatrix({}, 1)"};
    for (const char* call : calls)
        EXPECT_NE(errorOf(call).find("error in function 'kmGLLoadMatrix'."), std::string::npos) << call;
    // m[2] still holds 3 from the first load, so no refused call wrote a partial matrix, not even
    // the first one, whose leading entries 1 and 2 are numbers.
    EXPECT_EQ(modelView().m[2], 3.0f);
    // Entries past the sixteenth are never read.
    run("kmGLLoadMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 'x'})");
    EXPECT_EQ(modelView().m[15], 16.0f);
}

// The translation is expected to land unscaled in m[12], m[13] and m[14] of the pushed copy, and
// the pop must bring back all sixteen entries of the saved base.
TEST_F(CompatTest, PushTranslatePopRestoresAndNeverPopsTheBase) {
    cocos2d::Mat4 before = modelView();
    run("kmGLPushMatrix(); kmGLTranslatef(1, 2, 3)");
    EXPECT_EQ(modelView().m[12], before.m[12] + 1.0f);
    EXPECT_EQ(modelView().m[13], before.m[13] + 2.0f);
    EXPECT_EQ(modelView().m[14], before.m[14] + 3.0f);
    run("kmGLPopMatrix()");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelView().m[i], before.m[i]);

    // Extra pops leave the base entry; the stack keeps working.
    run("for i = 1, 5 do kmGLPopMatrix() end");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelView().m[i], before.m[i]);
    // After the surplus pops a push, a translate by 4 and a pop must again end with m[12] equal to
    // the base value, not the base plus 4.
    run("kmGLPushMatrix(); kmGLTranslatef(4, 0, 0); kmGLPopMatrix()");
    EXPECT_EQ(modelView().m[12], before.m[12]);
}

// Extra arguments to push and pop, one missing coordinate, and a string coordinate are all refused
// with the error naming the function.
TEST_F(CompatTest, MatrixFunctionsRefuseWrongArguments) {
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"kmGLPushMatrix(1)", "error in function 'kmGLPushMatrix'."},
        {"kmGLPopMatrix(1)", "error in function 'kmGLPopMatrix'."},
        {"kmGLTranslatef(1, 2)", "error in function 'kmGLTranslatef'."},
        {"kmGLTranslatef(1, 2, 'z')", "error in function 'kmGLTranslatef'."},
    };
    for (const Case& c : cases)
        EXPECT_NE(errorOf(c.code).find(c.message), std::string::npos) << c.code;
}

}  // namespace
