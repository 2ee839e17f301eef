// Programs the GL device builds on a real context: the engine's attribute slots, and the driver's messages
// for each stage that fails.
#include "GLFixture.h"

#include "renderer/GLDevice.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using GLDeviceProgramsTest = GLTest;

const char* const kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec4 v_color;
void main() {
    v_color = a_color + vec4(a_texCoord, 0.0, 0.0);
    gl_Position = a_position;
}
)";
const char* const kFragment = R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";
const char* const kBroken = "void main() { not glsl }";
// Compiles, but a program needs a main: only the link fails.
const char* const kNoMain = "void helper() {}";

TEST_F(GLDeviceProgramsTest, AttributesSitInTheEngineSlotsAndEachFailingStageIsNamed) {
    cocos2d::GLDevice device;
    std::string errors = "stale";
    const GLuint program = device.buildProgram(kVertex, kFragment, &errors);
    ASSERT_NE(program, 0u) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(glGetAttribLocation(program, "a_position"), 0);
    EXPECT_EQ(glGetAttribLocation(program, "a_color"), 1);
    EXPECT_EQ(glGetAttribLocation(program, "a_texCoord"), 2);
    device.deleteProgram(program);

    // The stages named at the start of a line, in order; the driver's own lines name none.
    auto stagesNamed = [](const std::string& text) {
        std::vector<std::string> stages;
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            for (const char* stage : {"vertex shader: ", "fragment shader: ", "link: "})
                if (text.compare(start, std::strlen(stage), stage) == 0) stages.emplace_back(stage);
            start = end + 1;
        }
        return stages;
    };
    struct Case {
        const char* vertex;
        const char* fragment;
        std::vector<std::string> stages;
    } cases[] = {
        {kBroken, kFragment, {"vertex shader: "}},
        {kVertex, kBroken, {"fragment shader: "}},
        {kBroken, kBroken, {"vertex shader: ", "fragment shader: "}},
        {kNoMain, kFragment, {"link: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertex) + " / " + c.fragment);
        EXPECT_EQ(device.buildProgram(c.vertex, c.fragment, &errors), 0u);
        EXPECT_EQ(stagesNamed(errors), c.stages) << errors;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
