// Sprites, colour layers and labels land on the pixels expected: a sprite's picture at its position,
// anchor, scale, parent transform, opacity, flips and rectangle; a layer's rectangle; a label's glyphs inside
// its box, aligned; a tile map layer's tiles; and the drawing order of overlapping nodes.
#include "GLFixture.h"
#include "ScriptFolder.h"

#include "2d/Label.h"
#include "2d/LabelBMFont.h"
#include "2d/LabelTTF.h"
#include "2d/LayerColor.h"
#include "2d/LayerGradient.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/TMXLayer.h"
#include "2d/experimental/TMXLayer.h"
#include "platform/Image.h"
#include "platform/PngEncoder.h"
#include "renderer/GLDevice.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;

// The TrueType label cases load their glyphs from this font file, so it must exist on the machine
// running the tests.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Expect {
    int x, y;  // window pixel, y up
    int r, g, b;
};

// 16 × 16, quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
std::string quartersPng() {
    // Rows are stored top first, so y < 8 is the top half. Each channel is on in two quarters and
    // all three meet in the bottom-right one: at (12, 12) neither top nor left holds, so red,
    // green and blue are all 255, white.
    std::vector<unsigned char> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &rgba[(y * 16 + x) * 4];
            const bool top = y < 8, left = x < 8;
            p[0] = (top && left) || (!top && !left) ? 255 : 0;
            p[1] = (top && !left) || (!top && !left) ? 255 : 0;
            p[2] = (!top && left) || (!top && !left) ? 255 : 0;
            p[3] = 255;
        }
    return detail::encodePngRgba(16, 16, rgba.data());
}

class NodeDrawingTest : public GLTest {
protected:
    // Every test here writes the quarters picture into its folder first, so the cases can create
    // sprites from it by name.
    void SetUp() override {
        GLTest::SetUp();
        files.write("quarters.png", quartersPng());
    }

    // Each mismatch reports the colour actually read next to the one expected, and checking
    // carries on through the rest of the list.
    void expectPixels(const std::vector<Expect>& expects) {
        for (const Expect& e : expects) {
            const auto p = pixel(e.x, e.y);
            EXPECT_TRUE(isColor(e.x, e.y, e.r, e.g, e.b))
                << "at (" << e.x << ", " << e.y << "): " << p[0] << "," << p[1] << "," << p[2] << " expected "
                << e.r << "," << e.g << "," << e.b;
        }
    }

    ScriptFolder files{"nodedrawing"};
};

struct SpriteCase {
    const char* name;
    // Makes the sprite (or its parent chain) under `root`.
    std::function<void(Node* root)> make;
    std::vector<Expect> expects;
};

// With the default anchor a sprite is centred on its position, so a 16 × 16 quarters sprite at
// (40, 40) spans 32 to 48 on each axis; window y grows upward, so its red quarter lies at higher
// y.
Sprite* quarters(Node* root, const Vec2& position) {
    Sprite* sprite = Sprite::create("quarters.png");
    sprite->setPosition(position);
    root->addChild(sprite);
    return sprite;
}

TEST_F(NodeDrawingTest, SpritesShowTheirPictureWhereTheirTransformPutsIt) {
    // Coloured pixels are picked inside each quarter and black ones just outside the picture, so
    // each case pins both where the picture is and how far it reaches.
    const std::vector<SpriteCase> cases = {
        {"centred on its position",
         [](Node* root) { quarters(root, Vec2(40, 40)); },
         {{35, 44, 255, 0, 0},
          {44, 44, 0, 255, 0},
          {35, 35, 0, 0, 255},
          {44, 35, 255, 255, 255},
          {31, 40, 0, 0, 0},
          {48, 40, 0, 0, 0},
          {40, 48, 0, 0, 0},
          {40, 31, 0, 0, 0}}},
        {"anchored at its bottom-left corner",
         [](Node* root) { quarters(root, Vec2(10, 20))->setAnchorPoint(Vec2(0, 0)); },
         {{11, 35, 255, 0, 0}, {25, 21, 255, 255, 255}, {9, 25, 0, 0, 0}, {26, 25, 0, 0, 0}}},
        {"scaled twice",
         [](Node* root) { quarters(root, Vec2(64, 64))->setScale(2.0f); },
         {{49, 79, 255, 0, 0},
          {62, 66, 255, 0, 0},
          {79, 49, 255, 255, 255},
          {47, 64, 0, 0, 0},
          {80, 64, 0, 0, 0}}},
        {"under a moved and half-turned parent",
         [](Node* root) {
             // The half turn about the parent at (100, 30) puts the sprite's centre there and
             // turns its picture over: the red top-left quarter shows at the bottom-right, (106,
             // 24), and the white one at the top-left.
             Node* parent = Node::create();
             parent->setPosition(Vec2(100, 30));
             parent->setRotation(180.0f);
             root->addChild(parent);
             quarters(parent, Vec2(0, 0));
         },
         {{94, 36, 255, 255, 255}, {106, 24, 255, 0, 0}, {106, 36, 0, 0, 255}, {91, 30, 0, 0, 0}}},
        {"at half opacity",
         [](Node* root) { quarters(root, Vec2(40, 40))->setOpacity(128); },
         {{35, 44, 128, 0, 0}, {44, 35, 128, 128, 128}}},
        {"tinted green",
         [](Node* root) { quarters(root, Vec2(40, 40))->setColor(Color3B(0, 255, 0)); },
         {{44, 35, 0, 255, 0}, {35, 44, 0, 0, 0}}},
        {"flipped along x and y",
         [](Node* root) {
             // Flipping both ways swaps diagonal quarters: white comes to the top-left, red to the
             // bottom-right and blue to the top-right.
             Sprite* s = quarters(root, Vec2(40, 40));
             s->setFlippedX(true);
             s->setFlippedY(true);
         },
         {{35, 44, 255, 255, 255}, {44, 35, 255, 0, 0}, {44, 44, 0, 0, 255}}},
        {"a rectangle of its texture",
         [](Node* root) {
             // The rectangle is in texture pixels counted from the top, so (8, 0, 8, 8) is the
             // green top-right quarter; the sprite is 8 × 8, spanning 36 to 44, so (35, 40) and
             // (40, 45) fall outside.
             Sprite* s = Sprite::create("quarters.png", Rect(8, 0, 8, 8));
             s->setPosition(Vec2(40, 40));
             root->addChild(s);
         },
         {{37, 42, 0, 255, 0}, {42, 37, 0, 255, 0}, {35, 40, 0, 0, 0}, {40, 45, 0, 0, 0}}},
        {"a sprite frame's rectangle",
         [](Node* root) {
             // Here (0, 8, 8, 8) is the blue bottom-left quarter, shown as an 8 × 8 sprite again.
             Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create("quarters.png", Rect(0, 8, 8, 8)));
             s->setPosition(Vec2(40, 40));
             root->addChild(s);
         },
         {{37, 42, 0, 0, 255}, {42, 37, 0, 0, 255}, {45, 40, 0, 0, 0}}},
        {"a quarter-turned rectangle shown upright",
         [](Node* root) {
             // The top half of the picture (red, green) holds a picture turned a quarter clockwise: shown
             // upright it is 8 wide and 16 high, green above red.
             Texture2D* texture = Sprite::create("quarters.png")->getTexture();
             Sprite* s = Sprite::createWithTexture(texture, Rect(0, 0, 16, 8), true);
             s->setPosition(Vec2(40, 40));
             root->addChild(s);
         },
         {{40, 46, 0, 255, 0}, {40, 34, 255, 0, 0}, {35, 40, 0, 0, 0}, {45, 40, 0, 0, 0}}},
        {"in a sprite batch",
         [](Node* root) {
             // The batch's offset adds to its child's: (20, 20) inside a batch at (20, 20) puts
             // the sprite at (40, 40), the same pixels as the first case.
             SpriteBatchNode* batch = SpriteBatchNode::create("quarters.png");
             batch->setPosition(Vec2(20, 20));
             root->addChild(batch);
             quarters(batch, Vec2(20, 20));
         },
         {{35, 44, 255, 0, 0}, {44, 35, 255, 255, 255}, {31, 40, 0, 0, 0}}},
    };
    // Each case builds under a root of its own, removed after its frame, so no case's picture
    // stays on screen for the next.
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        scene->addChild(root);
        c.make(root);
        frame();
        expectPixels(c.expects);
        root->removeFromParent();
    }
}

// The layer's rectangle starts at its position rather than being centred on it: 30 × 20 at (10,
// 10) covers x 10 to 39 and y 10 to 29, so (40, 15) and (20, 30) lie just outside.
TEST_F(NodeDrawingTest, ColourLayersFillTheirRectangleInTheirColourAndOpacity) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 30, 20);
    layer->setPosition(Vec2(10, 10));
    scene->addChild(layer);
    // Made without a colour, a layer is transparent black: it covers nothing.
    scene->addChild(LayerColor::create());
    frame();
    expectPixels({{10, 10, 0, 0, 255},
                  {39, 29, 0, 0, 255},
                  {9, 15, 0, 0, 0},
                  {40, 15, 0, 0, 0},
                  {20, 30, 0, 0, 0},
                  {80, 80, 0, 0, 0}});

    // Opacity 128 over the black clear colour leaves half of the red: 128, 0, 0.
    layer->setColor(Color3B(255, 0, 0));
    layer->setOpacity(128);
    frame();
    expectPixels({{20, 20, 128, 0, 0}});

    // A gradient: its start colour at the top, its end colour at the bottom.
    layer->removeFromParent();
    // The 40 × 100 gradient at (10, 10) runs from y 10 to 109: the top row shows the start red,
    // the bottom the end blue, and y 60 halfway between gives about half of each, 128, 0, 128; x
    // 51 is past its right edge at 49.
    LayerGradient* gradient = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    gradient->setContentSize(Size(40, 100));
    gradient->setPosition(Vec2(10, 10));
    scene->addChild(gradient);
    frame();
    expectPixels({{30, 109, 255, 0, 0}, {30, 10, 0, 0, 255}, {30, 60, 128, 0, 128}, {51, 60, 0, 0, 0}});
}

// Each sprite is tinted, so its white quarter shows the tint alone; green's white quarter at (44,
// 44) spans x 44 to 52 and y 36 to 44, red's at (40, 48) spans x 40 to 48 and y 40 to 48, and (46,
// 41) lies in both.
TEST_F(NodeDrawingTest, OverlappingSpritesDrawInZOrderThenOrderOfArrival) {
    struct Case {
        const char* name;
        bool greenFirst;    // added before the red one
        bool greenIsChild;  // of the red one, rather than its sibling
        int greenZ;
        int r, g;  // where they overlap
    };
    const std::vector<Case> cases = {
        {"same z: the later one on top", true, false, 0, 255, 0},
        {"same z, the other way round", false, false, 0, 0, 255},
        {"higher z on top although added first", true, false, 1, 0, 255},
        {"a child over its parent", false, true, 0, 0, 255},
        {"a child with a negative z under its parent", false, true, -1, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        scene->addChild(root);
        // Tinted quarters; the white quarters overlap around (46, 41).
        auto make = [&](Node* parent, const Color3B& color, const Vec2& position, int z) {
            Sprite* s = Sprite::create("quarters.png");
            s->setPosition(position);
            s->setColor(color);
            parent->addChild(s, z);
            return s;
        };
        // Green is added before red only in the cases that say so; otherwise it comes after red,
        // either as red's child or as a sibling under root.
        if (c.greenFirst) make(root, Color3B(0, 255, 0), Vec2(44, 44), c.greenZ);
        Sprite* red = make(root, Color3B(255, 0, 0), Vec2(40, 48), 0);
        // As a child, green's position is in red's node space, whose origin is red's bottom-left
        // corner at (32, 40), so (12, 4) lands on (44, 44).
        if (c.greenIsChild)
            make(red, Color3B(0, 255, 0), Vec2(12, 4), c.greenZ);  // (44, 44) in the window
        else if (!c.greenFirst)
            make(root, Color3B(0, 255, 0), Vec2(44, 44), c.greenZ);
        frame();
        expectPixels({{46, 41, c.r, c.g, 0}});
        root->removeFromParent();
    }
}

struct LabelCase {
    const char* name;
    std::function<Node*()> make;
    // Where the glyphs may be, as fractions of the box (left, bottom, right, top); at least some must be.
    float left, bottom, right, top;
};

// Each label is placed by its bottom-left corner at (10, 50) and drawn red; every inked pixel is
// then mapped to a fraction of the label's content box, and all must fall inside the box and
// inside the case's allowed region, and be red.
TEST_F(NodeDrawingTest, LabelsDrawTheirGlyphsInsideTheirBoxAsAligned) {
    // A bitmap font whose 'A' is a filled 8 × 16 rectangle.
    std::vector<unsigned char> page(32 * 16 * 4, 0);
    // The page is 32 wide but only its first 8 columns are filled, all four channels at 255, which
    // is the rectangle the font's single character reads.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 4; ++k)
                page[(y * 32 + x) * 4 + k] = 255;
    files.write("page.png", detail::encodePngRgba(32, 16, page.data()));
    // The one character is id 65, 'A', taken from the filled rectangle with an advance of 10, so
    // "AA" draws two 8-wide bars 2 pixels apart.
    files.write("font.fnt",
                "info face=\"T\" size=16\ncommon lineHeight=16 base=14 scaleW=32 scaleH=16 pages=1\n"
                "page id=0 file=\"page.png\"\nchars count=1\n"
                "char id=65 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n");

    // The TrueType cases share a 100 × 40 box, so the alignment fractions below all refer to the
    // same area.
    auto ttf = [](TextHAlignment h, TextVAlignment v) {
        return Label::createWithTTF("Hi", kFont, 20, Size(100, 40), h, v);
    };
    const std::vector<LabelCase> cases = {
        {"TrueType, left and top", [&] { return ttf(TextHAlignment::LEFT, TextVAlignment::TOP); }, 0, 0.45f,
         0.4f, 1},
        {"TrueType, right and bottom", [&] { return ttf(TextHAlignment::RIGHT, TextVAlignment::BOTTOM); },
         0.6f, 0, 1, 0.55f},
        {"TrueType, centred", [&] { return ttf(TextHAlignment::CENTER, TextVAlignment::CENTER); }, 0.3f, 0.2f,
         0.7f, 0.8f},
        {"TrueType, sized by its text", [] { return Label::createWithTTF("Hi", kFont, 20); }, 0, 0, 1, 1},
        {"system font", [] { return Label::createWithSystemFont("Hi there", "Sans", 16); }, 0, 0, 1, 1},
        {"system font wrapped in a narrow box",
         [] { return Label::createWithSystemFont("Hello there world", "Sans", 16, Size(60, 0)); }, 0, 0, 1,
         1},
        {"older TrueType label, right aligned",
         [] { return LabelTTF::create("Hi", kFont, 20, Size(100, 40), TextHAlignment::RIGHT); }, 0.6f, 0, 1,
         1},
        {"bitmap font", [] { return LabelBMFont::create("AA", "font.fnt"); }, 0, 0, 1, 1},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* label = c.make();
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(10, 50));
        label->setColor(Color3B(255, 0, 0));
        scene->addChild(label);
        frame();
        const Size box = label->getContentSize();
        ASSERT_GT(box.width, 0);
        ASSERT_GT(box.height, 0);
        const Frame pixels = readFrame();
        int inside = 0, outside = 0, misplaced = 0, notRed = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!pixels.inked(x, y)) continue;
                // The pixel's centre is measured from the label's corner: in the centred 100 × 40
                // case, pixel (60, 70) gives fx = 50.5 / 100 = 0.505 and fy = 20.5 / 40 ≈ 0.51,
                // inside 0.3 to 0.7 and 0.2 to 0.8.
                const float fx = (x + 0.5f - 10) / box.width, fy = (y + 0.5f - 50) / box.height;
                if (fx < 0 || fx > 1 || fy < 0 || fy > 1) {
                    ++outside;
                    continue;
                }
                ++inside;
                if (fx < c.left || fx > c.right || fy < c.bottom || fy > c.top) ++misplaced;
                const unsigned char* p = pixels.at(x, y);
                // Green or blue above 8 counts as not red, so glyphs drawn in any colour other
                // than the label's fail.
                if (p[1] > 8 || p[2] > 8) ++notRed;
            }
        // More than 20 inked pixels inside keeps a label that drew nothing from passing the other
        // three counts at zero.
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(notRed, 0);
        label->removeFromParent();
    }
}

// A single 'I' at x 10 inks only columns below 30; eleven of them reach past 30, and an empty
// string leaves the whole frame uninked, so the picture follows each setString.
TEST_F(NodeDrawingTest, ALabelsPictureFollowsItsText) {
    Label* label = Label::createWithTTF("I", kFont, 24);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(10, 10));
    scene->addChild(label);
    frame();
    // Reads the frame afresh on each call and counts inked pixels over all rows in the columns
    // from x0 up to, not including, x1.
    auto inkIn = [&](int x0, int x1) {
        const Frame pixels = readFrame();
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = x0; x < x1; ++x)
                n += pixels.inked(x, y);
        return n;
    };
    EXPECT_GT(inkIn(0, 30), 0);
    EXPECT_EQ(inkIn(30, kSize), 0);
    label->setString("IIIIIIIIIII");
    frame();
    EXPECT_GT(inkIn(30, kSize), 0);
    label->setString("");
    frame();
    EXPECT_EQ(inkIn(0, kSize), 0);
}

// Sprite and label are made while the renderer has no device; a texture name of 0 shows no OpenGL
// texture exists yet. Once a GLDevice is set, the next frame gives the texture a name and both
// pictures appear.
TEST_F(NodeDrawingTest, PicturesMadeWithoutAContextDrawOnceThereIsOne) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->setDevice(nullptr);  // a device without GL, as before a window exists
    files.write("early.png", quartersPng());
    Sprite* sprite = Sprite::create("early.png");
    sprite->setPosition(Vec2(40, 40));
    scene->addChild(sprite);
    Label* label = Label::createWithTTF("Hi", kFont, 20);
    label->setPosition(Vec2(90, 90));
    scene->addChild(label);
    frame();
    EXPECT_EQ(sprite->getTexture()->getName(), 0u);

    renderer->setDevice(std::unique_ptr<RenderDevice>(new GLDevice()));
    frame();
    EXPECT_NE(sprite->getTexture()->getName(), 0u);
    expectPixels({{35, 44, 255, 0, 0}, {44, 35, 255, 255, 255}});
    const Frame pixels = readFrame();
    int text = 0;
    // The label is centred on (90, 90), so its glyphs are counted in the 40 × 20 window around
    // that point.
    for (int y = 80; y < 100; ++y)
        for (int x = 70; x < 110; ++x)
            text += pixels.inked(x, y);
    EXPECT_GT(text, 20);
}

TEST_F(NodeDrawingTest, TileMapLayersDrawTheirTilesFromTheTileSet) {
    // Tile 1: the quarters; tile 2: green.
    std::vector<unsigned char> set(32 * 16 * 4, 0);
    const std::string quartersFile = quartersPng();
    Image quarters;
    ASSERT_TRUE(quarters.initWithImageData(reinterpret_cast<const unsigned char*>(quartersFile.data()),
                                           static_cast<ssize_t>(quartersFile.size())));
    // Columns 0 to 15 of the set copy the quarters picture, so gid 1 is that picture, and columns
    // 16 to 31 have only green and alpha set, so gid 2 is plain green.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            for (int k = 0; k < 4; ++k)
                set[(y * 32 + x) * 4 + k] = x < 16 ? quarters.getData()[(y * 16 + x) * 4 + k]
                                                   : static_cast<unsigned char>(k == 1 || k == 3 ? 255 : 0);
    files.write("tiles.png", detail::encodePngRgba(32, 16, set.data()));
    TMXTilesetInfo tileSet;
    tileSet.firstGid = 1;
    tileSet.tileSize = Size(16, 16);
    tileSet.sourceImage = "tiles.png";
    TMXLayerInfo info;
    info.name = "ground";
    // The four gids are listed row by row from the top; gid 0 leaves its cell empty, and the
    // horizontal flag mirrors the quarters in the bottom-left cell.
    info.layerSize = Size(2, 2);
    // Top row: the quarters, green; bottom row: the quarters flipped left to right, nothing.
    info.tiles = {1, 2, 1u | kTMXTileHorizontalFlag, 0};
    const std::vector<std::pair<const char*, std::function<Node*()>>> layers = {
        {"tile map layer", [&] { return TMXLayer::create(&tileSet, info, Size(16, 16)); }},
        {"experimental tile map layer",
         [&] { return experimental::TMXLayer::create(&tileSet, info, Size(16, 16)); }},
    };
    for (const auto& layer : layers) {
        SCOPED_TRACE(layer.first);
        // Both tile layer kinds are built from the same tile set and gids and must draw the same
        // pixels.
        Node* node = layer.second();
        ASSERT_NE(node, nullptr);
        node->setAnchorPoint(Vec2(0, 0));
        node->setPosition(Vec2(20, 20));
        scene->addChild(node);
        frame();
        // Anchored at its corner, the layer covers 20 to 52 on each axis, top row at y 36 to 52:
        // (23, 49) and (33, 39) are that cell's red and white quarters; in the mirrored cell
        // below, green is now top-left at (23, 33) and red top-right at (33, 33); (44, 28) is the
        // empty cell and (56, 44) past the layer.
        expectPixels({{23, 49, 255, 0, 0},
                      {33, 39, 255, 255, 255},
                      {44, 44, 0, 255, 0},
                      {23, 33, 0, 255, 0},
                      {33, 33, 255, 0, 0},
                      {44, 28, 0, 0, 0},
                      {56, 44, 0, 0, 0}});
        node->removeFromParent();
    }
}

}  // namespace
