// Sprites, sprite batches, polygons and property files from scripts: the constructor forms, the polygon
// fields, the collectors, and their wrong-argument texts.
#include "CoreBindFixture.h"
#include "ScriptFolder.h"

#include "platform/PngEncoder.h"

#include <string>
#include <vector>

namespace {

// Encodes a width × height image with every RGBA byte set to 0xFF; 8 × 4 gives 128 bytes of pixel
// data.
std::string png(int width, int height) {
    // The cast to size_t makes the whole product size_t arithmetic.
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 0xFF);
    return cocos2d::detail::encodePngRgba(width, height, rgba.data());
}

class SpriteBindTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        // An 8 × 4 picture; a 3 × 3 picture under the bare name "12", used by the case where a
        // number is passed; and a properties file with one empty "shapes" block.
        files.write("pic.png", png(8, 4));
        files.write("12", png(3, 3));
        files.write("shapes.properties", "shapes\n{\n}\n");
    }
    void TearDown() override {
        // collectgarbage runs the finalizers of the released userdata while the Lua state still
        // exists, before the base TearDown.
        run("s, info, batch, p = nil; collectgarbage()");
        CoreBindTest::TearDown();
    }
    // Wraps the node expression in a Lua function so that it is evaluated once and both sizes come
    // from the same node.
    std::string sizeOf(const std::string& node) {
        return eval("(function(n) local s = n:getContentSize(); return s.width .. 'x' .. s.height end)(" +
                    node + ")");
    }
    // A member, so the folder exists before SetUp writes into it and lasts as long as the fixture.
    ScriptFolder files{"spritebind"};
};

}  // namespace

TEST_F(SpriteBindTest, CreateFormsAndTheirErrors) {
    struct Case {
        const char* create;
        const char* size;  // "nil" when no sprite is made
    };
    // With no arguments the sprite is empty, 0 × 0; with a rect the content size is the rect's 2 ×
    // 3 and not the picture's 8 × 4.
    const Case cases[] = {
        {"cc.Sprite:create()", "0x0"},
        {"cc.Sprite:create('pic.png')", "8x4"},
        {"cc.Sprite:create('pic.png', {x = 1, y = 0, width = 2, height = 3})", "2x3"},
        {"cc.Sprite:create(12)", "3x3"},  // a number is a file name
        {"cc.Sprite:create('missing.png')", "nil"},
    };
    for (const Case& c : cases) {
        run(std::string("s = ") + c.create);
        // "nil" marks the cases where create returns nil instead of a sprite.
        if (std::string(c.size) == "nil") {
            EXPECT_EQ(eval("s"), "nil") << c.create;
        } else {
            EXPECT_EQ(eval("tolua.type(s)"), "cc.Sprite") << c.create;
            EXPECT_EQ(sizeOf("s"), c.size) << c.create;
        }
    }
    // These texts have no trailing newline and are compared exactly.
    EXPECT_EQ(errorOf("cc.Sprite:create({})"),
              "cc.Sprite:create has wrong number of arguments: 1, was expecting 2");
    EXPECT_EQ(errorOf("cc.Sprite:create('pic.png', 'r')"),
              "cc.Sprite:create has wrong number of arguments: 2, was expecting 2");
    EXPECT_EQ(errorOf("cc.Sprite:create(1, 2, 3)"),
              "cc.Sprite:create has wrong number of arguments: 3, was expecting 2");
}

TEST_F(SpriteBindTest, PolygonsFromAutoPolygonDriveSprites) {
    // Given only a file name, the polygon covers the whole picture: its rect is 8 × 4 and its
    // filename is "pic.png".
    run("info = cc.AutoPolygon:generatePolygon('pic.png')");
    EXPECT_EQ(eval("tolua.type(info)"), "cc.PolygonInfo");
    EXPECT_EQ(eval("info.filename .. ' ' .. info.rect.width .. 'x' .. info.rect.height"), "pic.png 8x4");
    // The rect is written through the field, and the sprite made from info takes its 2 × 2.
    run("info.rect = {x = 1, y = 1, width = 2, height = 2}; s = cc.Sprite:create(info)");
    EXPECT_EQ(sizeOf("s"), "2x2");
    run("s = cc.Sprite:create()");
    // initWithPolygon reinitialises an existing sprite and returns true, and setPolygonInfo
    // returns the sprite for chaining.
    EXPECT_EQ(eval("s:initWithPolygon(info)"), "true");
    EXPECT_EQ(sizeOf("s"), "2x2");
    EXPECT_EQ(eval("s:setPolygonInfo(info) == s"), "true");
    // With an explicit rect and two more numbers, the result keeps that rect's width of 4.
    EXPECT_EQ(eval("cc.AutoPolygon:generatePolygon('pic.png', {x = 0, y = 0, width = 4, height = 1}, 1, "
                   "0.1).rect.width"),
              "4");
    // Assigning fields of the wrong type raises nothing, and they read back as a zero width and an
    // empty filename.
    run("info.rect = 'not a rectangle'; info.filename = {}");
    EXPECT_EQ(eval("info.rect.width .. '|' .. info.filename .. '|'"), "0||");
    const std::vector<std::pair<const char*, const char*>> errors = {
        {"s:initWithPolygon(5)", "invalid arguments in function 'lua_cocos2dx_Sprite_initWithPolygon'"},
        {"s:setPolygonInfo(nil)", "invalid arguments in function 'lua_cocos2dx_Sprite_setPolygonInfo'"},
        {"s:setPolygonInfo()",
         "cc.Sprite:setPolygonInfo has wrong number of arguments: 0, was expecting 1 \n"},
        {"cc.AutoPolygon:generatePolygon()",
         "cc.AutoPolygon:generatePolygon has wrong number of arguments: 0, was expecting 1\n "},
        {"cc.AutoPolygon:generatePolygon({})",
         "invalid arguments in function 'lua_cocos2dx_AutoPolygon_generatePolygon'"},
        {"cc.AutoPolygon:generatePolygon('pic.png', 5)",
         "invalid arguments in function 'lua_cocos2dx_AutoPolygon_generatePolygon'"},
    };
    // The snippet is attached to each failure so the differing case can be seen.
    for (const auto& e : errors)
        EXPECT_EQ(errorOf(e.first), e.second) << e.first;
    // Each collected info is deleted once (the sanitizer sees a double delete or a leak).
    run("for i = 1, 20 do cc.AutoPolygon:generatePolygon('pic.png') end; info = nil; collectgarbage()");
}

TEST_F(SpriteBindTest, PropertyFilesAndBatchDescendants) {
    // "file#name" picks the named block inside the properties file.
    EXPECT_EQ(eval("tolua.type(cc.Properties:createNonRefCounted('shapes.properties#shapes'))"),
              "cc.Properties");
    // A missing file gives nil, not an error.
    EXPECT_EQ(eval("cc.Properties:createNonRefCounted('none.properties')"), "nil");
    EXPECT_EQ(errorOf("cc.Properties:createNonRefCounted({})"),
              "invalid arguments in function 'lua_cocos2dx_Properties_createNonRefCounted'");
    EXPECT_EQ(errorOf("cc.Properties:createNonRefCounted()"),
              "cc.Properties:createNonRefCounted has wrong number of arguments: 0, was expecting 1\n ");
    run(R"(
        batch = cc.SpriteBatchNode:create('pic.png')
        local first = cc.Sprite:create('pic.png')
        batch:addChild(first)
        batch:addChild(cc.Node:create())
        first:addChild(cc.Sprite:create())
        scene:addChild(batch)
    )");
    // getDescendants returns a Lua array; the same string checks its length, 2, and the type of
    // its second entry.
    EXPECT_EQ(eval("#batch:getDescendants() .. tolua.type(batch:getDescendants()[2])"), "2cc.Sprite");
    EXPECT_EQ(errorOf("batch:getDescendants(1)"),
              "cc.SpriteBatchNode:getDescendants has wrong number of arguments: 1, was expecting 0 \n");
    // Takes the batch off the scene so the scene holds none of these sprites after the test.
    run("batch:removeFromParent()");
}
