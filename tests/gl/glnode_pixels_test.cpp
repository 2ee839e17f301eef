// What scripts draw lands on the pixels expected: a GLNode's handler drawing with gl.* at the node's place
// (following a moved or scaled parent), and cc.DrawPrimitives' lines, polygons and circles.
#include "GLFixture.h"

#include "platform/Image.h"
#include "platform/PngEncoder.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// A red triangle (0,0) (24,0) (0,24) in node space, through a shader program the script builds; the
// handler multiplies the 2-D projection of the 128 × 128 design by the model-view it is given.
const char* const kTriangleNode = R"(
local vs = "attribute vec2 a_position; uniform mat4 u_mvp;" ..
           "void main() { gl_Position = u_mvp * vec4(a_position, 0.0, 1.0); }"
local fs = "uniform vec4 u_color; void main() { gl_FragColor = u_color; }"
local function shader(kind, src)
    local s = gl._createShader(kind)
    gl._shaderSource(s, src)
    gl._compileShader(s)
    return s
end
program = gl._createProgram()
gl._attachShader(program, shader(gl.VERTEX_SHADER or 0x8B31, vs))
gl._attachShader(program, shader(gl.FRAGMENT_SHADER or 0x8B30, fs))
gl._bindAttribLocation(program, 0, "a_position")
gl._linkProgram(program)
linked = gl._getProgramParameter(program, 0x8B82)
buffer = gl._createBuffer()
gl._bindBuffer(0x8892, buffer)
gl.bufferData(0x8892, 6, {0, 0, 24, 0, 0, 24}, 0x88E4)
gl._bindBuffer(0x8892, 0)
local projection = {2 / 128, 0, 0, 0,  0, 2 / 128, 0, 0,  0, 0, -1 / 1024, 0,  -1, -1, 0, 1}
parent = cc.Node:create()
parent:setName("parent")
scene:addChild(parent)
node = cc.GLNode:create()
node:setPosition(20, 30)
parent:addChild(node)
calls = 0
node:registerScriptDrawHandler(function(transform, flags)
    calls = calls + 1
    gl._useProgram(program)
    gl.uniformMatrix4fv(gl._getUniformLocation(program, "u_mvp"), false, 16, mat4_multiply(projection, transform))
    gl.uniform4f(gl._getUniformLocation(program, "u_color"), 1, 0, 0, 1)
    gl._bindBuffer(0x8892, buffer)
    gl.enableVertexAttribArray(0)
    gl.vertexAttribPointer(0, 2, 0x1406, false, 0, 0)
    gl.drawArrays(4, 0, 3)
    gl._bindBuffer(0x8892, 0)
end)
)";

// The node sits at (20, 30), so its triangle covers window pixels with x ≥ 20, y ≥ 30 and (x − 20)
// + (y − 30) < 24: (24, 34) gives 4 + 4 = 8, inside; (40, 50) gives 20 + 20 = 40, past the
// hypotenuse; (10, 10) lies left of and below the node.
TEST_F(GLTest, GLNodeDrawsWithGLCallsAtItsPlaceAndFollowsItsParent) {
    run(kTriangleNode);
    // If the script's shaders did not link, every pixel check below would fail for a reason
    // unrelated to placement, so the test stops here.
    ASSERT_EQ(eval("linked"), "1");
    frame();
    EXPECT_EQ(eval("calls"), "1");
    EXPECT_TRUE(isColor(24, 34, 255, 0, 0));
    EXPECT_TRUE(isColor(10, 10, 0, 0, 0));
    EXPECT_TRUE(isColor(40, 50, 0, 0, 0));  // beyond the hypotenuse

    // Only the parent moves, and the node's red goes with it by the same 50 pixels, leaving its
    // old place black.
    run("parent:setPosition(50, 0)");
    frame();
    EXPECT_TRUE(isColor(74, 34, 255, 0, 0));
    EXPECT_TRUE(isColor(24, 34, 0, 0, 0));

    run("parent:setPosition(0, 0)");
    // The scale is set from C++ through the name the script gave, reaching the same node; with
    // scale 2, (80, 64) maps back to node space as ((80 − 40) / 2, (64 − 60) / 2) = (20, 2), whose
    // sum 22 is under 24, so it stays red.
    scene->getChildByName("parent")->setScale(2.0f);
    frame();
    // The node sits at (40, 60) and its triangle is 48 wide.
    EXPECT_TRUE(isColor(80, 64, 255, 0, 0));
    EXPECT_TRUE(isColor(24, 34, 0, 0, 0));

    // Three frames have called the handler so far; after unregistering, the fourth frame leaves
    // the count at 3 and nothing else paints the triangle's pixels, so they read black.
    run("node:unregisterScriptDrawHandler()");
    frame();
    EXPECT_EQ(eval("calls"), "3");
    EXPECT_TRUE(isColor(80, 64, 0, 0, 0));
}

// Node a has z 1 and b z 0, so b is drawn first though added second. The table handed to b is
// column-major with Lua's 1-based indices: the diagonal entries 1, 6, 11 and 16 are 1, and entries
// 13 and 14 hold b's translation (5, 7).
TEST_F(GLTest, DrawHandlerRunsInRenderOrderWithFreshMatrixTablesAndTheModelViewCurrent) {
    run(R"(
        order = {}
        a = cc.GLNode:create(); scene:addChild(a, 1)
        b = cc.GLNode:create(); scene:addChild(b, 0)
        b:setPosition(5, 7)
        a:registerScriptDrawHandler(function(m, flags) order[#order + 1] = "a" end)
        b:registerScriptDrawHandler(function(m, flags)
            order[#order + 1] = "b"; seen = m; seenFlags = flags; count = #m; x = m[13]
            m[13] = 999
        end)
    )");
    frame();
    EXPECT_EQ(eval("table.concat(order, ',')"), "b,a");
    EXPECT_EQ(eval("count"), "16");
    EXPECT_EQ(eval("seen[1] .. ',' .. seen[6] .. ',' .. seen[11] .. ',' .. seen[16]"), "1,1,1,1");
    EXPECT_EQ(eval("seen[14]"), "7");
    EXPECT_EQ(eval("type(seenFlags)"), "number");
    // The first frame wrote 999 into its table's entry 13; the second frame's handler still reads
    // b's x of 5, so that write reached neither the node nor the next frame's table.
    frame();
    EXPECT_EQ(eval("x"), "5");  // a new table each frame

    // A second registration replaces the first; an error inside a handler stops nothing else.
    run("b:registerScriptDrawHandler(function() error('boom') end)");
    frame();
    // The third frame added nothing for b: the replaced handler did not run and the new one raised
    // before appending, yet a's handler still ran after it.
    EXPECT_EQ(eval("table.concat(order, ',')"), "b,a,b,a,a");
}

TEST_F(GLTest, DrawPrimitivesLandOnTheExpectedPixels) {
    // The current colour carries from call to call: the line takes the green set first, the solid
    // polygon its own blue, and both circles the yellow set by drawColor4B. The line's y of 10.5
    // runs through the centres of pixel row 10.
    run(R"(
        node = cc.GLNode:create()
        scene:addChild(node)
        node:registerScriptDrawHandler(function()
            cc.DrawPrimitives.drawColor4F(0, 1, 0, 1)
            cc.DrawPrimitives.drawLine({x = 0, y = 10.5}, {x = 128, y = 10.5})
            cc.DrawPrimitives.drawSolidPoly({{x = 20, y = 40}, {x = 40, y = 40}, {x = 40, y = 60}, {x = 20, y = 60}},
                                            4, {r = 0, g = 0, b = 1, a = 1})
            cc.DrawPrimitives.drawColor4B(255, 255, 0, 255)
            cc.DrawPrimitives.drawCircle({x = 90, y = 90}, 20, 0, 64, false)
            cc.DrawPrimitives.drawSolidCircle({x = 90, y = 30}, 10, 0, 32, 2, 1)
        end)
    )");
    frame();
    EXPECT_TRUE(isColor(64, 10, 0, 255, 0));  // the line
    EXPECT_TRUE(isColor(64, 20, 0, 0, 0));
    EXPECT_TRUE(isColor(30, 50, 0, 0, 255));  // inside the polygon
    EXPECT_TRUE(isColor(50, 50, 0, 0, 0));
    EXPECT_TRUE(anyColorAround(110, 90, 255, 255, 0));  // on the circle's right edge
    EXPECT_TRUE(isColor(90, 90, 0, 0, 0));              // an outline: its centre stays empty
    EXPECT_TRUE(isColor(90 + 15, 30, 255, 255, 0));     // the filled ellipse reaches 20 to each side
    EXPECT_TRUE(isColor(90, 30 + 15, 0, 0, 0));         // but only 10 up
}

}  // namespace

namespace {

// Registering the capture runs nothing yet; after two frames the callback has run exactly once and
// reported success with the file's path.
TEST_F(GLTest, CaptureScreenWritesTheNextFrameAndThenAnswers) {
    const std::string file = "capture-" + std::to_string(getpid()) + ".png";
    run(R"(
        node = cc.GLNode:create()
        scene:addChild(node)
        node:registerScriptDrawHandler(function()
            cc.DrawPrimitives.drawSolidRect({x = 0, y = 0}, {x = 64, y = 128}, {r = 0, g = 1, b = 0, a = 1})
        end)
        calls = 0
        cc.utils:captureScreen(function(ok, name) calls = calls + 1; result = ok; path = name end, ")" +
        file + R"(")
    )");
    EXPECT_EQ(eval("calls"), "0");
    frame();
    frame();
    ASSERT_EQ(eval("calls"), "1");
    EXPECT_EQ(eval("result"), "true");
    const std::string path = eval("path");
    cocos2d::Image image;
    ASSERT_TRUE(image.initWithImageFile(path)) << path;
    ASSERT_EQ(image.getWidth(), kSize);
    // Rows top first: the left half is green, the right half black.
    const unsigned char* row = image.getData() + 4 * kSize * 10;
    EXPECT_EQ(row[4 * 10 + 1], 255);
    EXPECT_EQ(row[4 * 100 + 1], 0);
    std::remove(path.c_str());
}

TEST_F(GLTest, TexturesAndProgramsAreRealGLObjectsWithAContext) {
    std::vector<unsigned char> rgba(4 * 2 * 2, 255);
    const std::string path =
        std::string(getenv("XDG_DATA_HOME")) + "/gltex-" + std::to_string(getpid()) + ".png";
    const std::string png = cocos2d::detail::encodePngRgba(2, 2, rgba.data());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    run("tex = cc.Director:getInstance():getTextureCache():addImage('" + path + "')");
    EXPECT_EQ(eval("gl.isTexture(tex:getName())"), "true");
    run("calls = 0; cc.Director:getInstance():getTextureCache():addImageAsync('" + path +
        "', function(t) calls = calls + 1; same = (t == tex) end)");
    // The async callback arrives during frames, so up to 500 frames run until it does; it must
    // then have run once and handed back the same texture object the synchronous load returned.
    for (int i = 0; i < 500 && eval("calls") == "0"; ++i)
        frame();
    EXPECT_EQ(eval("calls .. tostring(same)"), "1true");

    // A program whose vertex shader does not compile makes createWithByteArrays return nil rather
    // than a program object.
    run(R"(
        p = cc.GLProgram:createWithByteArrays(
            "attribute vec2 a_position; uniform mat4 u_m; void main() { gl_Position = u_m * vec4(a_position, 0.0, 1.0); }",
            "uniform vec4 u_color; void main() { gl_FragColor = u_color; }")
        bad = cc.GLProgram:createWithByteArrays("void main() { nonsense }", "void main() {}")
    )");
    EXPECT_EQ(eval("gl.isProgram(p:getProgram())"), "true");
    EXPECT_EQ(eval("p:getUniform('u_color').type"), std::to_string(GL_FLOAT_VEC4));
    EXPECT_EQ(eval("p:getUniform('u_color').location"),
              eval("gl._getUniformLocation(p:getProgram(), 'u_color')"));
    EXPECT_EQ(eval("p:getVertexAttrib('a_position').index"), "0");
    EXPECT_EQ(eval("p:getUniform('none')"), "nil");
    EXPECT_EQ(eval("bad"), "nil");
    run("p:setUniformLocationF32(p:getUniform('u_color').location, 0.5, 0.25, 1, 1)");
    EXPECT_EQ(eval("table.concat(gl._getUniform(p:getProgram(), p:getUniform('u_color').location), ',')"),
              "0.5,0.25,1,1");
    std::remove(path.c_str());
}

}  // namespace
