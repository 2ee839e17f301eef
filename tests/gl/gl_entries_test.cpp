// The gl module as a table of cases on a live context: names, argument errors, counts refused before OpenGL
// is called, and queries answering what was set.
#include "GLFixture.h"

namespace {

TEST_F(GLTest, ModulesHoldTheirEntries) {
    EXPECT_EQ(eval("(function() local n = 0 for _ in pairs(gl) do n = n + 1 end return n end)()"), "128");
    EXPECT_EQ(
        eval("(function() local n = 0 for _ in pairs(cc.DrawPrimitives) do n = n + 1 end return n end)()"),
        "16");
    EXPECT_EQ(eval("tolua.type(cc.GLNode:create())"), "cc.GLNode");
    EXPECT_EQ(eval("cc.GLNode:create().setPosition == cc.Node:create().setPosition"), "true");
    EXPECT_EQ(eval("gl._bindBuffer ~= gl._bindFramebuffer"), "true");
}

TEST_F(GLTest, ArgumentErrorsNameTheOpenGLFunction) {
    struct Case {
        const char* code;
        const char* start;
    } cases[] = {
        {"gl.clear()", "error in function 'glClear'.\n     argument #1 is '[no object]'; 'number' expected."},
        {"gl._createFramebuffer()", "error in function 'glGenFramebuffers'."},
        {"gl._createBuffer(1)", "error in function 'glGenBuffers'."},
        {"gl.uniformMatrix4fv(0, 0, 16, {})", "error in function 'glUniformMatrix4fv'."},
        {"gl.uniformMatrix2fv(0, false, 4, {})", "error in function 'glUniformMatrix2fv'."},
        {"gl.vertexAttribPointer(0, 2, 5126, false, 0)", "error in function 'glVertexAttribPointer'."},
        {"gl._shaderSource(1, nil)", "error in function 'glShaderSource'."},
        {"gl.getSupportedExtensions(1)", "error in function 'glGetSupportedExtensions'."},
        {"gl.glEnableVertexAttribs()", "error in function 'glEnableVertexAttribs'."},
        {"gl._getProgramParameter(1)", "error in function 'glGetProgramiv'."},
        {"gl._getShaderParameter(1)", "error in function 'glGetShaderiv'."},
        {"gl.getTexParameter(1)", "error in function 'glGetTexParameterfv'."},
        {"cc.DrawPrimitives.drawPoly({{x = 1}, 5, {x = 2}}, 3, false)", "error in function 'ccDrawPoly'."},
        {"cc.DrawPrimitives.drawPoints({}, 2)", "error in function 'drawPoints'."},
        {"cc.GLNode:create(1)", "error in function 'create'."},
        {"cc.GLNode:create():registerScriptDrawHandler(nil)",
         "error in function 'registerScriptDrawHandler'."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.code).rfind(c.start, 0), 0u) << c.code << " -> " << errorOf(c.code);
}

// A program with a vec4, an ivec2 and a sampler uniform, for the uniform cases.
const char* const kProgram = R"(
local function shader(kind, src)
    local s = gl._createShader(kind); gl._shaderSource(s, src); gl._compileShader(s); return s
end
p = gl._createProgram()
gl._attachShader(p, shader(0x8B31, "attribute vec2 a; uniform ivec2 ui; void main() {" ..
                                  " gl_Position = vec4(a, float(ui.x), 1.0); }"))
gl._attachShader(p, shader(0x8B30, "uniform vec4 v; uniform vec3 w; uniform sampler2D s; void main() {" ..
                                  " gl_FragColor = v + vec4(w, 0.0) + texture2D(s, vec2(0.0)); }"))
gl._linkProgram(p)
gl._useProgram(p)
lv = gl._getUniformLocation(p, "v"); lw = gl._getUniformLocation(p, "w")
li = gl._getUniformLocation(p, "ui"); ls = gl._getUniformLocation(p, "s")
)";

TEST_F(GLTest, QueriesAnswerWhatWasSetAndShortArraysAreRefusedFirst) {
    run(kProgram);
    ASSERT_EQ(eval("gl._getProgramParameter(p, 0x8B82)"), "1") << eval("gl._getProgramInfoLog(p)");
    run("gl.uniform4f(lv, 0.5, 0.25, 1, 2); gl.uniform2i(li, 3, 4); gl.uniform3fv(lw, 1, 3, {7, 8, 9})");
    EXPECT_EQ(eval("table.concat(gl._getUniform(p, lv), ',')"), "0.5,0.25,1,2");
    EXPECT_EQ(eval("table.concat(gl._getUniform(p, li), ',')"), "3,4");
    EXPECT_EQ(eval("#gl._getUniform(p, lw)"), "3");
    EXPECT_EQ(errorOf("gl._getUniform(p, ls)").rfind("error in function 'glGetUniformfv'.", 0), 0u);

    // Counts past the values given: refused with the argument error, the uniform keeps its value.
    for (const char* code :
         {"gl.uniform4fv(lv, 2, 4, {9, 9, 9, 9})", "gl.uniform2iv(li, 3, 4, {9, 9, 9, 9})",
          "gl.uniformMatrix4fv(lv, false, 15, {})", "gl.vertexAttrib4fv(0, 3, {1, 2, 3})"}) {
        EXPECT_NE(errorOf(code).find("error in function 'gl"), std::string::npos) << code;
    }
    EXPECT_EQ(eval("table.concat(gl._getUniform(p, lv), ',')"), "0.5,0.25,1,2");
    EXPECT_EQ(eval("table.concat(gl._getUniform(p, li), ',')"), "3,4");
    // A negative or huge n allocates nothing and calls nothing.
    EXPECT_EQ(eval("select('#', gl.uniform4fv(lv, 1, -4, {}))"), "0");
    EXPECT_EQ(eval("select('#', gl.bufferData(0x8892, 1e12, {}, 0x88E4))"), "0");

    // uniform1fv with exactly count values; bufferData pads missing entries with 0.
    run("gl.uniform4fv(lv, 1, 4, {1, 2, 3})");
    EXPECT_EQ(eval("table.concat(gl._getUniform(p, lv), ',')"), "1,2,3,0");

    EXPECT_EQ(eval("gl._getActiveUniform(p, 99)"), "-1");
    EXPECT_EQ(eval("select(3, gl._getActiveUniform(p, 99))"), "");
    EXPECT_EQ(eval("#gl._getAttachedShaders(p)"), "2");
    EXPECT_EQ(eval("gl._getShaderSource(gl._getAttachedShaders(p)[1]):sub(1, 9)"), "attribute");
}

// A numeric argument is read while it is tested; a zero, which is also what a non-number reads as, takes the
// full test, so numeric texts (zero among them) pass and other texts fail before OpenGL is called.
TEST_F(GLTest, NumericArgumentsPassAsNumbersOrNumericTextsOnly) {
    run(kProgram);
    struct Case {
        const char* args;
        const char* uniform;  // what lv holds afterwards
        const char* error;    // the start of the argument error, or null
    } cases[] = {
        {"0.5, 0.25, 1, 2", "0.5,0.25,1,2", nullptr},
        {"0, 0, 0, 0", "0,0,0,0", nullptr},
        {"'0', ' 1.5 ', '0x10', 3", "0,1.5,16,3", nullptr},
        {"'x', 0, 0, 0", "0,1.5,16,3", "argument #2 is 'string'; 'number' expected."},
        {"1, 1, {}, 1", "0,1.5,16,3", "argument #4 is 'table'; 'number' expected."},
        {"1, 1, 1, nil", "0,1.5,16,3", "argument #5 is 'nil'; 'number' expected."},
        {"1, 1, 1, 1, 0", "0,1.5,16,3", "argument #6 is 'number'; '[no object]' expected."},
    };
    for (const Case& c : cases) {
        const std::string code = std::string("gl.uniform4f(lv, ") + c.args + ")";
        if (c.error)
            EXPECT_NE(errorOf(code).find(c.error), std::string::npos) << code << " -> " << errorOf(code);
        else
            run(code);
        EXPECT_EQ(eval("table.concat(gl._getUniform(p, lv), ',')"), c.uniform) << code;
    }
}

TEST_F(GLTest, StateQueriesAndPixelRectanglesAreGuarded) {
    run("gl.enable(0x0B71); gl.blendColor(0.5, 0.5, 0.5, 1); gl.depthFunc(0x0203)");
    EXPECT_EQ(eval("gl.isEnabled(0x0B71)"), "true");
    EXPECT_EQ(eval("gl.getError()"), "0");
    run("t = gl._createTexture(); gl._bindTexture(0x0DE1, t); gl.texParameteri(0x0DE1, 0x2801, 0x2600)");
    EXPECT_EQ(eval("gl.isTexture(t)"), "true");
    EXPECT_EQ(eval("gl.getTexParameter(0x0DE1, 0x2801)"), std::to_string(0x2600));
    run("gl.pixelStorei(0x0CF5, 1); gl._texImage2D(0x0DE1, 0, 0x1908, 2, 2, 0, 0x1908, 0x1401, 16, "
        "{255, 0, 0, 255})");
    EXPECT_EQ(eval("gl.getError()"), "0");
    // 2 × 2 RGBA is 16 bytes: 15 are refused before OpenGL reads them.
    EXPECT_NE(
        errorOf("gl._texImage2D(0x0DE1, 0, 0x1908, 2, 2, 0, 0x1908, 0x1401, 15, {})").find("glTexImage2D"),
        std::string::npos);
    EXPECT_NE(errorOf("gl.readPixels(0, 0, 4, 4, 0x1908, 0x1401, 63)").find("glReadPixels"),
              std::string::npos);
    EXPECT_NE(errorOf("gl._texSubImage2D(0x0DE1, 0, 0, 0, 2, 2, 0x1908, 0x1401, 4)").find("glTexSubImage2D"),
              std::string::npos);
    EXPECT_EQ(eval("#gl.readPixels(0, 0, 4, 4, 0x1908, 0x1401, 64)"), "64");
    // Index lists shorter than the count are refused; no bound index buffer and n = 0 draws nothing.
    EXPECT_NE(errorOf("gl.drawElements(4, 6, 0x1403, 3, {0, 1, 2})").find("glDrawElements"),
              std::string::npos);
    EXPECT_EQ(eval("select('#', gl.drawElements(4, 6, 0x1403, 0, {}))"), "0");
    EXPECT_EQ(eval("select('#', gl.drawElements(4, 3, 0x1406, 3, {0, 1, 2}))"), "0");
    EXPECT_EQ(eval("gl.getError()"), "0");
    EXPECT_GT(std::stoi(eval("#gl.getSupportedExtensions()")), 1);
}

}  // namespace
