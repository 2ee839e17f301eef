// Drawing without a GL context: sprites, colour layers and labels hand the device their triangles in visit
// order, with their texture coordinates, colours and place, and the device records them.
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "math/Vec4.h"
#include "scene_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace cocos2d;

namespace {

class DrawRecordsTest : public scenetest::EngineFixture {
protected:
    RenderDevice* device() { return Director::getInstance()->getRenderer()->getDevice(); }
    // Where the record's matrix puts a point of its node, in design units.
    static Vec2 placed(const RenderDevice::DrawRecord& r, float x, float y) {
        const Mat4 toWindow =
            Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION).getInversed() *
            r.modelViewProjection;
        Vec4 p;
        toWindow.transformVector(Vec4(x, y, 0, 1), &p);
        return Vec2(p.x, p.y);
    }
    static void expectNear(const Vec2& a, const Vec2& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
    }
};

TEST_F(DrawRecordsTest, NodesRecordTheirTrianglesInVisitOrder) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    std::vector<unsigned char> rgba(16 * 16 * 4, 255);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithRGBA(rgba.data(), 16, 16, false));
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(8, 0, 8, 4));
    texture->release();
    sprite->setPosition(Vec2(100, 100));
    sprite->setFlippedY(true);
    sprite->setOpacity(200);
    scene->addChild(sprite, 2);
    scene->addChild(LayerColor::create(Color4B(10, 20, 30, 40), 50, 60), 0);
    Label* label = Label::createWithTTF("A", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
    ASSERT_NE(label, nullptr);
    scene->addChild(label, 1);
    Sprite* hidden = Sprite::createWithTexture(sprite->getTexture());
    hidden->setVisible(false);
    scene->addChild(hidden, 3);
    device()->clearRecords();

    testhooks::stepFrame();
    const auto& records = device()->drawRecords();
    ASSERT_EQ(records.size(), 3u);

    const RenderDevice::DrawRecord& layer = records[0];
    ASSERT_EQ(layer.vertices.size(), 6u);
    EXPECT_EQ(layer.mode, PrimitiveMode::TRIANGLES);
    EXPECT_EQ(layer.vertexColors[0], Color4B(10, 20, 30, 40));
    EXPECT_EQ(layer.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    float maxX = 0, maxY = 0;
    for (const Vec2& v : layer.vertices) {
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_EQ(maxX, 50);
    EXPECT_EQ(maxY, 60);

    // The label's text, tinted white at full opacity (premultiplied), over its box.
    const RenderDevice::DrawRecord& text = records[1];
    EXPECT_EQ(text.vertexColors[0], Color4B(255, 255, 255, 255));
    EXPECT_EQ(text.blend, BlendFunc::ALPHA_PREMULTIPLIED);
    expectNear(placed(text, 0, 0),
               Vec2(-label->getContentSize().width / 2, -label->getContentSize().height / 2));

    // The sprite: its rectangle's texture coordinates, upside down, centred on its position.
    const RenderDevice::DrawRecord& s = records[2];
    ASSERT_EQ(s.vertices.size(), 6u);
    EXPECT_EQ(s.vertexColors[0], Color4B(255, 255, 255, 200));
    for (size_t i = 0; i < s.vertices.size(); ++i) {
        const Vec2& v = s.vertices[i];
        const Tex2F& t = s.texCoords[i];
        EXPECT_FLOAT_EQ(t.u, v.x == 0 ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(t.v, v.y == 0 ? 0.0f : 0.25f);  // flipped: the rectangle's top row at the bottom
    }
    expectNear(placed(s, 0, 0), Vec2(96, 98));
    expectNear(placed(s, 8, 4), Vec2(104, 102));
}

}  // namespace
