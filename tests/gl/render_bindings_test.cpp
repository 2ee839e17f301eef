// The hand-written methods of the drawing classes without a GL context: uniform arrays from tables, the
// two-number setBlendFunc, draw node shapes, texture parameters, attribute pointers and asynchronous
// textures.
#include "CoreBindFixture.h"
#include "FramePump.h"
#include "ScriptFolder.h"
#include "cocos2d/GLNode.h"

#include <GL/glew.h>

#include "2d/DrawNode.h"
#include "platform/PngEncoder.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <cstdio>

using namespace cocos2d;

namespace {

// Each test starts with the render device's records cleared and a Lua global `program` built from
// two empty shader bodies, so its checks see only the records made by its own calls.
class RenderBindingsTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        // This is cleared before `program` is created, so any uniform record that setup or an
        // earlier test left behind is gone; the size checks below count from zero.
        device()->clearRecords();
        run("program = cc.GLProgram:createWithByteArrays('void main() {}', 'void main() {}')");
    }
    RenderDevice* device() { return Director::getInstance()->getRenderer()->getDevice(); }
    // Takes back(), so a uniform record has to exist; tests call it only after a setter call meant
    // to add one.
    const RenderDevice::UniformRecord& lastUniform() { return device()->uniformRecords().back(); }
};

TEST_F(RenderBindingsTest, UniformArraysPassTheTableAsNumbers) {
    // A count of 2 with two components per element needs four numbers, exactly what the table
    // holds; the setter returns the program itself.
    run("r = program:setUniformLocationWith2iv(3, {1, 2, 3, 4}, 2)");
    EXPECT_EQ(eval("r == program"), "true");
    ASSERT_EQ(device()->uniformRecords().size(), 1u);
    EXPECT_EQ(lastUniform().location, 3);
    EXPECT_EQ(lastUniform().kind, RenderDevice::UniformRecord::Kind::INT);
    EXPECT_EQ(lastUniform().count, 2);
    EXPECT_EQ(lastUniform().values, (std::vector<double>{1, 2, 3, 4}));

    // One 3 × 3 matrix needs nine numbers and the table has eight, so the ninth goes out as 0.
    run("program:setUniformLocationWithMatrix3fv(1, {1, 2, 3, 4, 5, 6, 7, 8.5}, 1)");
    EXPECT_EQ(lastUniform().kind, RenderDevice::UniformRecord::Kind::MATRIX);
    EXPECT_EQ(lastUniform().values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8.5, 0}));

    // Two 2 × 2 matrices: eight numbers, the missing last one read as 0.
    run("program:setUniformLocationWithMatrix2fv(4, {1, 2, 3, 4, 5, 6, 7.5}, 2)");
    EXPECT_EQ(lastUniform().location, 4);
    EXPECT_EQ(lastUniform().kind, RenderDevice::UniformRecord::Kind::MATRIX);
    EXPECT_EQ(lastUniform().components, 2);
    EXPECT_EQ(lastUniform().count, 2);
    EXPECT_EQ(lastUniform().values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7.5, 0}));

    // The location 2.9 arrives as 2, and the two numbers after it give two components.
    run("program:setUniformLocationF32(2.9, 0.5, 0.25)");
    EXPECT_EQ(lastUniform().location, 2);
    EXPECT_EQ(lastUniform().components, 2);
    EXPECT_EQ(lastUniform().values, (std::vector<double>{0.5, 0.25}));
}

TEST_F(RenderBindingsTest, EachUniformArraySetterPassesItsOwnShape) {
    using Kind = RenderDevice::UniformRecord::Kind;
    struct Case {
        const char* method;
        Kind kind;
        int components;
    };
    const Case cases[] = {
        {"setUniformLocationWith2iv", Kind::INT, 2},
        {"setUniformLocationWith3iv", Kind::INT, 3},
        {"setUniformLocationWith4iv", Kind::INT, 4},
        {"setUniformLocationWithMatrix2fv", Kind::MATRIX, 2},
        {"setUniformLocationWithMatrix3fv", Kind::MATRIX, 3},
        {"setUniformLocationWithMatrix4fv", Kind::MATRIX, 4},
    };
    for (const Case& c : cases) {
        // Two elements from a table of 32 numbers: only the first two elements' worth go out.
        run(std::string("program:") + c.method +
            "(6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, "
            "26, "
            "27, 28, 29, 30, 31, 32}, 2)");
        // Numbers per element are n × n for a matrix and n otherwise. Because the table holds 1 to
        // 32, the last number sent equals how many were sent: 4 for two 2-vectors, 32 for two 4 ×
        // 4 matrices.
        const int perElement = c.kind == Kind::MATRIX ? c.components * c.components : c.components;
        EXPECT_EQ(lastUniform().location, 6) << c.method;
        EXPECT_EQ(lastUniform().kind, c.kind) << c.method;
        EXPECT_EQ(lastUniform().components, c.components) << c.method;
        EXPECT_EQ(lastUniform().count, 2) << c.method;
        ASSERT_EQ(lastUniform().values.size(), static_cast<size_t>(2 * perElement)) << c.method;
        EXPECT_EQ(lastUniform().values.back(), 2 * perElement) << c.method;
    }
}

TEST_F(RenderBindingsTest, UniformArrayErrorsAndCounts) {
    // Taken before the failing calls, so the check at the end shows that none of them reached the
    // device.
    const size_t before = device()->uniformRecords().size();
    struct Case {
        const char* code;
        const char* error;
    } cases[] = {
        {"program:setUniformLocationWith3iv(1, {1}, 'x')",
         "Parse params error in the lua_cocos2dx_GLProgram_setUniformLocationWith3iv"},
        {"program:setUniformLocationWithMatrix4fv(1, {1, 2}, 4294967295)",
         "Allocate matrixArry in the lua_cocos2dx_GLProgram_setUniformLocationWithMatrix4fv failed!"},
        {"program:setUniformLocationWith4iv(1, {}, 100000)",
         "Allocate intArray in the lua_cocos2dx_GLProgram_setUniformLocationWith4iv failed!"},
        {"program:setUniformLocationWith2iv(1, {})",
         "cc.GLProgram:setUniformLocationWith2iv has wrong number of arguments: 2, was expecting 3 \n"},
        {"program:setUniformLocationF32(1)",
         " cc.GLProgram:setUniformLocationF32 has wrong number of arguments: 1, was expecting 2\n"},
        {"program:getProgram(1)",
         "cc.GLProgram:getProgram has wrong number of arguments: 1, was expecting 0\n"},
        {"cc.GLProgram:create('a')", "cc.GLProgram:create wrong number of arguments: 1, was expecting 2\n"},
        {"cc.Director:getInstance():getTextureCache():addImageAsync('a')",
         "cc.TextureCache:addImageAsync function of TextureCache has wrong number of arguments: 1, was "
         "expecting 2\n"},
        {"cc.DrawNode:create():setBlendFunc(1, 2, 3)",
         "cc.DrawNode:setBlendFunc has wrong number of arguments: 3, was expecting 1\n"},
    };
    // The cases cover a count that is not a number, counts of 4294967295 and 100000 that end in
    // the allocation messages, and wrong argument counts. Each message is compared whole, leading
    // spaces, trailing spaces and newlines included.
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    EXPECT_EQ(device()->uniformRecords().size(), before);
}

TEST_F(RenderBindingsTest, ProgramsWithoutAContextKeepTheirSourcesAndAnswerNoNames) {
    // With no GL context the program has no name, so it reports 0, and the uniform and attribute
    // lookups answer nil.
    EXPECT_EQ(eval("program:getProgram()"), "0");
    EXPECT_EQ(eval("program:getUniform('u_color')"), "nil");
    EXPECT_EQ(eval("program:getVertexAttrib('a_position')"), "nil");
    // create does not test what initWithFilenames answered.
    EXPECT_EQ(eval("tolua.type(cc.GLProgram:create('none.vsh', 'none.fsh'))"), "cc.GLProgram");
}

TEST_F(RenderBindingsTest, BlendFuncTakesTwoNumbersOrTheTableForm) {
    run("node = cc.DrawNode:create(); layer = cc.LayerColor:create()");
    // 770 and 771 are GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA. The draw node takes the two-number
    // form and the colour layer takes the table form.
    run("node:setBlendFunc(770, 771); layer:setBlendFunc({src = 1, dst = 0})");
    EXPECT_EQ(eval("node:getBlendFunc().src .. ',' .. node:getBlendFunc().dst"), "770,771");
    EXPECT_EQ(eval("layer:getBlendFunc().src .. ',' .. layer:getBlendFunc().dst"), "1,0");
    run("node:setBlendFunc(1, 'x')");  // does not convert: nothing changes
    EXPECT_EQ(eval("node:getBlendFunc().src"), "770");
    // Each of these classes also takes two numbers; a dst of 1 shows that the second number
    // landed.
    for (const char* cls :
         {"cc.AtlasNode", "cc.MotionStreak", "cc.ParticleBatchNode", "cc.ParticleSystemQuad"}) {
        run(std::string("o = ") + cls + ":create(); o:setBlendFunc(1, 1)");
        EXPECT_EQ(eval("o:getBlendFunc().dst"), "1") << cls;
    }
    // Calling the draw node's method with a plain Node as self is refused.
    EXPECT_EQ(errorOf("cc.DrawNode.setBlendFunc(cc.Node:create(), 1, 2)"),
              "invalid 'self' in function 'setBlendFunc'");
}

TEST_F(RenderBindingsTest, SpritesAndSpriteBatchesTakeTheBlendFunctionAsTwoNumbers) {
    ScriptFolder files("blend");
    std::vector<unsigned char> rgba(2 * 2 * 4, 0xFF);
    // A 2 × 2 opaque white file in the script folder gives the sprite batch a texture to load by
    // name.
    files.write("dot.png", detail::encodePngRgba(2, 2, rgba.data()));
    for (const char* make : {"cc.Sprite:create()", "cc.SpriteBatchNode:create('dot.png')"}) {
        SCOPED_TRACE(make);
        run(std::string("o = ") + make);
        ASSERT_NE(eval("o"), "nil");
        run("o:setBlendFunc(770, 771)");
        EXPECT_EQ(eval("o:getBlendFunc().src .. ',' .. o:getBlendFunc().dst"), "770,771");
        run("o:setBlendFunc({src = 1, dst = 0})");
        EXPECT_EQ(eval("o:getBlendFunc().src .. ',' .. o:getBlendFunc().dst"), "1,0");
        run("o:setBlendFunc(1, 'x')");  // does not convert: nothing changes
        // dst is still the 0 set by the table form just before, so the failed call wrote nothing.
        EXPECT_EQ(eval("o:getBlendFunc().dst"), "0");
    }
    run("o = nil");
}

TEST_F(RenderBindingsTest, AGLNodeDrawsWithTheProgramAScriptSets) {
    run("node = cc.GLNode:create()");
    EXPECT_EQ(eval("node:getGLProgram()"), "nil");
    // select('#') counts the values returned: setShaderProgram returns none.
    EXPECT_EQ(eval("select('#', node:setShaderProgram(program))"), "0");
    EXPECT_EQ(eval("node:getGLProgram() == program"), "true");
    // The C++ node holds the same GLProgram object that the Lua global refers to.
    EXPECT_EQ(global<manual::GLNode>("node", "cc.GLNode")->getGLProgram(),
              global<GLProgram>("program", "cc.GLProgram"));
    // The wrong calls are a non-program argument, an extra argument, a missing argument, and a
    // Node as self. rfind with position 0 tests that the message starts with the prefix.
    for (const char* wrong :
         {"node:setShaderProgram(cc.Node:create())", "node:setShaderProgram(program, 1)",
          "node:setShaderProgram()", "cc.GLNode.setShaderProgram(cc.Node:create(), program)"})
        EXPECT_EQ(errorOf(wrong).rfind("error in function 'setShaderProgram'.", 0), 0u) << wrong;
    // A node that is gone: nothing is set.
    run("gone = cc.GLNode:create()");
    // Draining the pool drops the new node's only reference, so the Lua value left in `gone`
    // points at a node that no longer exists.
    testhooks::drainPool();
    EXPECT_EQ(errorOf("gone:setShaderProgram(program)"), "invalid 'self' in function 'setShaderProgram'");
    run("node, gone = nil");
}

TEST_F(RenderBindingsTest, DrawNodeKeepsTheShapesItIsGiven) {
    // Nine draw calls go in; the two that are refused add nothing, which leaves seven shapes, in
    // the order of the calls that succeed.
    run(R"(
        node = cc.DrawNode:create()
        local square = {{x = 0, y = 0}, {x = 10, y = 0}, {x = 10, y = 10}, {x = 0, y = 10}}
        local red = {r = 1, g = 0, b = 0, a = 1}
        node:drawPolygon(square, 4, red, 2, {r = 0, g = 0, b = 1, a = 1})
        node:drawPolygon(square, 5, red, 2, red)              -- more than the table: nothing
        node:drawPolygon({{x = 1}, 7, {x = 2}}, 3, red, 1, red) -- an entry that is no table: nothing
        node:drawSolidPoly(square, 3, red)
        node:drawPoly(square, 2, true, red)
        node:drawPoints(square, 4, red)
        node:drawPoints(square, 1, 5, red)
        node:drawCardinalSpline(square, 0.3, 20, red)
        node:drawCatmullRom(square, 10, red)
    )");
    // Starts out null, so if the lookup below fails to fill it, the assertion after it stops the
    // test.
    auto* node = static_cast<DrawNode*>(static_cast<Ref*>(nullptr));
    lua_getglobal(L, "node");
    luaToObject(L, -1, "cc.DrawNode", &node);
    lua_pop(L, 1);
    ASSERT_NE(node, nullptr);
    const auto& shapes = node->getShapes();
    ASSERT_EQ(shapes.size(), 7u);
    EXPECT_EQ(shapes[0].kind, DrawNode::Shape::Kind::POLYGON);
    EXPECT_EQ(shapes[0].points.size(), 4u);
    EXPECT_EQ(shapes[0].borderWidth, 2.0f);
    EXPECT_EQ(shapes[0].borderColor.b, 1.0f);
    // The solid polygon keeps only the first three corners of the four given.
    EXPECT_EQ(shapes[1].points.size(), 3u);
    EXPECT_TRUE(shapes[2].closed);
    EXPECT_EQ(shapes[2].points.size(), 2u);
    // The four-argument drawPoints form takes 5 as the point size.
    EXPECT_EQ(shapes[4].pointSize, 5.0f);
    EXPECT_EQ(shapes[5].kind, DrawNode::Shape::Kind::CARDINAL_SPLINE);
    EXPECT_FLOAT_EQ(shapes[5].tension, 0.3f);
    EXPECT_EQ(shapes[5].segments, 20u);
    EXPECT_EQ(shapes[6].kind, DrawNode::Shape::Kind::CATMULL_ROM);
    EXPECT_EQ(shapes[6].points[2].x, 10.0f);

    // A count of 0 is refused with the argument-count message, and the message names 0. A real
    // shortfall of arguments, in the last case, names the 3 actually passed.
    EXPECT_EQ(errorOf("node:drawPoints({}, 0, {r = 1})"),
              "cc.DrawNode:drawPoints has wrong number of arguments: 0, was expecting 3 \n");
    EXPECT_EQ(errorOf("node:drawPolygon({}, 0, {}, 1, {})"),
              "cc.DrawNode:drawPolygon has wrong number of arguments: 0, was expecting 5\n");
    EXPECT_EQ(errorOf("node:drawPolygon({}, 4, {})"),
              "cc.DrawNode:drawPolygon has wrong number of arguments: 3, was expecting 5\n");
}

TEST_F(RenderBindingsTest, TextureParametersAndAttributePointers) {
    std::vector<unsigned char> rgba(4 * 4 * 4, 9);
    // The process id in the file name keeps test processes running at the same time from writing
    // to the same file.
    const std::string path =
        std::string(getenv("XDG_DATA_HOME")) + "/tex-" + std::to_string(getpid()) + ".png";
    const std::string png = detail::encodePngRgba(4, 4, rgba.data());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);

    run("tex = cc.Director:getInstance():getTextureCache():addImage('" + path + "')");
    EXPECT_EQ(eval("tex:getPixelsWide()"), "4");
    // 9728 is GL_NEAREST and 10497 is GL_REPEAT. The fourth argument does not convert, yet the
    // first three are still applied and wrapT stays 0.
    run("tex:setTexParameters(9728, 9728, 10497, 'x')");
    Texture2D* tex = global<Texture2D>("tex", "cc.Texture2D");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->getTexParameters().minFilter, 9728u);
    EXPECT_EQ(tex->getTexParameters().wrapS, 10497u);
    EXPECT_EQ(tex->getTexParameters().wrapT, 0u);
    EXPECT_EQ(errorOf("tex:setTexParameters(1, 2)"),
              "'setTexParameters' function of Texture2D wrong number of arguments: 2, was expecting 4\n");

    run("state = cc.GLProgramState:getOrCreateWithGLProgram(program)");
    // The arguments are a size of 2 and GL_FLOAT (5126), unnormalized, with a stride of 8 and an
    // offset of 16. The offset is kept as the pointer value 16, and the call returns the state.
    EXPECT_EQ(eval("state:setVertexAttribPointer('a_position', 2, 5126, false, 8, 16) == state"), "true");
    // An offset that does not convert makes the call return nothing and record no attribute.
    EXPECT_EQ(eval("select('#', state:setVertexAttribPointer('a_color', 2, 5126, false, 8, 'x'))"), "0");
    GLProgramState* state = global<GLProgramState>("state", "cc.GLProgramState");
    ASSERT_NE(state, nullptr);
    const auto* p = state->getVertexAttribPointer("a_position");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->stride, 8);
    EXPECT_EQ(p->pointer, reinterpret_cast<void*>(16));
    EXPECT_EQ(state->getVertexAttribPointer("a_color"), nullptr);
    std::remove(path.c_str());
}

TEST_F(RenderBindingsTest, AsyncTextureCallbackRunsOnceAndReleasesItsHandler) {
    // Registering the Lua callback adds one function reference; the reference has to be released
    // once the callback has run.
    const int before = referencedFunctions();
    run("calls = 0; cc.Director:getInstance():getTextureCache():addImageAsync('no-such.png', "
        "function(t) calls = calls + 1; got = t end)");
    EXPECT_EQ(eval("calls"), "0");
    EXPECT_EQ(referencedFunctions(), before + 1);
    pumpUntil([&] { return eval("calls") != "0"; });  // the decode runs on a worker
    // Three more frames after the first answer would show a second call if one came.
    testhooks::runFrames(3);
    EXPECT_EQ(eval("calls"), "1");
    // The file does not exist, so the callback is handed nil.
    EXPECT_EQ(eval("got"), "nil");
    EXPECT_EQ(referencedFunctions(), before);
}

}  // namespace

namespace {

TEST_F(RenderBindingsTest, GLEntriesWithoutAContextRefuseOrDoNothing) {
    // The pointer is non-null only once GLEW has been initialized, and then the binding would not
    // refuse, so the test is skipped.
    if (glClearDepthf) GTEST_SKIP() << "GLEW was set up by an earlier window in this process";
    EXPECT_EQ(errorOf("gl.clearDepthf(1)"),
              "glClearDepthf is not available: no OpenGL context, or the driver lacks it");
    EXPECT_EQ(errorOf("gl._createBuffer()"),
              "glGenBuffers is not available: no OpenGL context, or the driver lacks it");
    // Argument errors come first, whatever the context.
    EXPECT_EQ(errorOf("gl.uniform4f(1)").rfind("error in function 'glUniform4f'.", 0), 0u);
}

TEST_F(RenderBindingsTest, GLNodeLivesByItsReferenceCountNotByLuaOwnership) {
    // takeownership hands the node to Lua's collector, yet after two collections and a frame it is
    // still the scene's child, because its reference count keeps it alive.
    run(R"(
        node = cc.GLNode:create()
        scene:addChild(node)
        tolua.takeownership(node)
        node = nil
        collectgarbage()
        collectgarbage()
    )");
    testhooks::stepFrame();
    EXPECT_EQ(scene->getChildrenCount(), 1);
}

TEST_F(RenderBindingsTest, AHandlerRemovingANodeWhoseCommandIsQueuedLeavesItAliveForTheFrame) {
    run(R"(
        a = cc.GLNode:create(); scene:addChild(a, 0)
        b = cc.GLNode:create(); scene:addChild(b, 1)
        ran = 0
        a:registerScriptDrawHandler(function()
            if b then b:removeFromParent(); b = nil; collectgarbage() end
        end)
        b:registerScriptDrawHandler(function() ran = ran + 1 end)
    )");
    // a is drawn first (local z 0) and removes b during its handler; b's command is already queued
    // in that frame.
    testhooks::drainPool();  // the scene holds b's only reference
    testhooks::stepFrame();
    testhooks::drainPool();
    testhooks::stepFrame();
    // After the second frame only a remains, and b's handler ran once, in the frame it was queued
    // in.
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(eval("ran"), "1");  // the frame it was queued in, then gone
}

}  // namespace
