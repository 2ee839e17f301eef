// Widgets land on the pixels expected: a button's image for its state and its title, a stretchable image's
// corners kept at their size, a check box's cross, a slider's progress, a layout's background, and the text
// of text widgets inside their box; and the renderer's order across nodes and GL nodes.
#include "GLFixture.h"
#include "ScriptFolder.h"

#include "2d/LayerColor.h"
#include "platform/PngEncoder.h"
#include "ui/UIButton.h"
#include "ui/UICheckBox.h"
#include "ui/UIEditBox.h"
#include "ui/UILayout.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UISlider.h"
#include "ui/UIText.h"
#include "ui/UITextField.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;

struct Rgb {
    unsigned char r, g, b;
};

// Builds an opaque RGBA image, rows from y = 0, and encodes it. In a 16-wide image pixel (2, 1)
// starts at byte (1 × 16 + 2) × 4 = 72.
std::string png(int w, int h, const std::function<Rgb(int x, int y)>& colorAt) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colorAt(x, y);
            unsigned char* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    return detail::encodePngRgba(w, h, rgba.data());
}

struct Expect {
    int x, y;  // window pixel, y up
    int r, g, b;
};

class WidgetDrawingTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        files.write("red.png", png(16, 16, [](int, int) { return Rgb{255, 0, 0}; }));
        files.write("green.png", png(16, 16, [](int, int) { return Rgb{0, 255, 0}; }));
        files.write("blue.png", png(16, 16, [](int, int) { return Rgb{0, 0, 255}; }));
        files.write("bar.png", png(64, 8, [](int, int) { return Rgb{255, 255, 255}; }));
        // 12 × 12: red 4 × 4 corners, green edges, a blue centre.
        files.write("nine.png", png(12, 12, [](int x, int y) {
                        // Counts how many coordinates fall in the 4-pixel border. (1, 2) gives 2,
                        // a red corner; (5, 1) gives 1, a green edge; (5, 6) gives 0, the blue
                        // centre.
                        const int edges = (x < 4 || x >= 8) + (y < 4 || y >= 8);
                        return edges == 2 ? Rgb{255, 0, 0} : edges == 1 ? Rgb{0, 255, 0} : Rgb{0, 0, 255};
                    }));
    }

    // The pixel is read only to show its value when the isColor check fails.
    void expectPixels(const std::vector<Expect>& expects) {
        for (const Expect& e : expects) {
            const auto p = pixel(e.x, e.y);
            EXPECT_TRUE(isColor(e.x, e.y, e.r, e.g, e.b))
                << "at (" << e.x << ", " << e.y << "): " << p[0] << "," << p[1] << "," << p[2] << " expected "
                << e.r << "," << e.g << "," << e.b;
        }
    }

    // Pixels with colour inside and outside the rectangle [x0, x1) × [y0, y1).
    std::pair<int, int> inkInAndOut(int x0, int y0, int x1, int y1) {
        // Reads the whole frame once and counts every inked pixel as inside or outside the
        // half-open rectangle.
        const Frame pixels = readFrame();
        int in = 0, out = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.inked(x, y)) (x >= x0 && x < x1 && y >= y0 && y < y1 ? in : out)++;
        return {in, out};
    }

    ScriptFolder files{"widgetdrawing"};
};

struct WidgetCase {
    const char* name;
    std::function<Node*()> make;  // placed with its bottom-left corner at (20, 20)
    std::vector<Expect> expects;
};

TEST_F(WidgetDrawingTest, ImageWidgetsShowThePictureOfTheirState) {
    // A 16 × 16 image placed at (20, 20) covers window pixels 20 to 35, so (37, 28) lies just past
    // its right edge and must stay black.
    const std::vector<WidgetCase> cases = {
        {"button, normal",
         [] { return ui::Button::create("red.png", "green.png", "blue.png"); },
         {{21, 21, 255, 0, 0}, {34, 34, 255, 0, 0}, {37, 28, 0, 0, 0}}},
        {"button, pressed",
         [] {
             auto* b = ui::Button::create("red.png", "green.png", "blue.png");
             b->setHighlighted(true);
             return b;
         },
         {{28, 28, 0, 255, 0}}},
        {"button, disabled",
         [] {
             auto* b = ui::Button::create("red.png", "green.png", "blue.png");
             b->setEnabled(false);
             return b;
         },
         {{28, 28, 0, 0, 255}}},
        {"button, pressed without a pressed image",
         [] {
             // With no pressed image, a highlighted button still shows its normal red one.
             auto* b = ui::Button::create("red.png");
             b->setHighlighted(true);
             return b;
         },
         {{28, 28, 255, 0, 0}}},
        {"button stretched to a size it was given",
         [] {
             auto* b = ui::Button::create("red.png");
             b->ignoreContentAdaptWithSize(false);
             // Stretched to 40 × 10, it covers x 20 to 59 and y 20 to 29, so (61, 25) and (30, 31)
             // lie outside it.
             b->setContentSize(Size(40, 10));
             return b;
         },
         {{58, 28, 255, 0, 0}, {61, 25, 0, 0, 0}, {30, 31, 0, 0, 0}}},
        {"stretchable image keeps its corners",
         [] {
             auto* s = ui::Scale9Sprite::create("nine.png", Rect(), Rect(4, 4, 4, 4));
             // At 48 × 48 it covers 20 to 67; the 4-pixel red corners stay 4 pixels wide, the
             // green edges stretch between them, and blue fills 24 to 63 in both directions.
             s->setContentSize(Size(48, 48));
             return s;
         },
         {{21, 21, 255, 0, 0},
          {23, 66, 255, 0, 0},
          {66, 66, 255, 0, 0},
          {40, 22, 0, 255, 0},
          {44, 66, 0, 255, 0},
          {21, 44, 0, 255, 0},
          {44, 44, 0, 0, 255},
          {36, 52, 0, 0, 255}}},
        {"check box, unselected",
         [] { return ui::CheckBox::create("blue.png", "green.png"); },
         {{28, 28, 0, 0, 255}}},
        {"check box, selected: the cross over the background",
         [] {
             auto* c = ui::CheckBox::create("blue.png", "green.png");
             c->setSelected(true);
             return c;
         },
         {{28, 28, 0, 255, 0}}},
        {"slider at 25 of 100: the progress over a quarter of the bar",
         [] {
             auto* s = ui::Slider::create();
             s->loadBarTexture("bar.png");
             s->loadProgressBarTexture("green.png");
             // The bar spans x 20 to 83; a quarter of its 64 pixels is 16, so progress reaches x
             // 35, leaving (34, 24) green and (40, 24) white.
             s->setPercent(25);
             return s;
         },
         {{22, 24, 0, 255, 0}, {34, 24, 0, 255, 0}, {40, 24, 255, 255, 255}, {82, 24, 255, 255, 255}}},
        {"layout with a background colour",
         [] {
             auto* l = ui::Layout::create();
             // 30 × 20 covers x 20 to 49 and y 20 to 39; (51, 30) and (30, 41) lie just outside.
             l->setContentSize(Size(30, 20));
             l->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
             l->setBackGroundColor(Color3B(0, 0, 255));
             return l;
         },
         {{21, 21, 0, 0, 255}, {49, 39, 0, 0, 255}, {51, 30, 0, 0, 0}, {30, 41, 0, 0, 0}}},
        {"layout without a background",
         [] {
             auto* l = ui::Layout::create();
             l->setContentSize(Size(30, 20));
             return l;
         },
         {{30, 30, 0, 0, 0}}},
    };
    for (const WidgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* widget = c.make();
        ASSERT_NE(widget, nullptr);
        // The zero anchor makes the position the widget's bottom-left corner.
        widget->setAnchorPoint(Vec2(0, 0));
        widget->setPosition(Vec2(20, 20));
        scene->addChild(widget);
        frame();
        expectPixels(c.expects);
        // Removed before the next case, so each frame shows one widget.
        widget->removeFromParent();
    }
}

TEST_F(WidgetDrawingTest, TextWidgetsDrawTheirTextInsideTheirBox) {
    const std::vector<std::pair<const char*, std::function<Node*()>>> cases = {
        {"text", [] { return ui::Text::create("Hello", "DejaVu Sans", 18); }},
        {"text in an area",
         [] {
             auto* t = ui::Text::create("Hello there", "DejaVu Sans", 14);
             t->setTextAreaSize(Size(60, 40));
             return t;
         }},
        {"button title over no image",
         [] {
             auto* b = ui::Button::create();
             b->setTitleText("OK");
             b->setTitleFontSize(20);
             return b;
         }},
        {"text field placeholder", [] { return ui::TextField::create("name", "", 18); }},
        {"edit box text",
         [] {
             auto* e = ui::EditBox::create(Size(80, 30), "");
             e->setText("typed");
             return e;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Node* widget = c.second();
        ASSERT_NE(widget, nullptr);
        widget->setAnchorPoint(Vec2(0, 0));
        widget->setPosition(Vec2(20, 20));
        scene->addChild(widget);
        frame();
        const Size box = widget->getContentSize();
        // The box is the content size rounded up. More than 20 inked pixels inside and none
        // outside means text was drawn and stayed within it.
        const auto ink = inkInAndOut(20, 20, 20 + static_cast<int>(std::ceil(box.width)),
                                     20 + static_cast<int>(std::ceil(box.height)));
        EXPECT_GT(ink.first, 20);
        EXPECT_EQ(ink.second, 0);
        widget->removeFromParent();
    }
}

// Full-window fills: the GL node's through a draw handler (green), the layer's through the renderer (red).
TEST_F(WidgetDrawingTest, GlobalZOrderBeatsVisitOrderAcrossNodesAndGLNodes) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, float>>
            nodes;  // 'G' GL node or 'L' layer, with its global z, in visit order
        int r, g;
    };
    // A higher global z draws later and so ends on top whatever the visit order; at equal global z
    // the node visited later wins. Red at (64, 64) means the layer won, green the GL node.
    const std::vector<Case> cases = {
        {"same global z: the later one on top", {{'G', 0}, {'L', 0}}, 255, 0},
        {"same global z, the other way round", {{'L', 0}, {'G', 0}}, 0, 255},
        {"a higher global z although visited first", {{'G', 1}, {'L', 0}}, 0, 255},
        {"a lower global z although visited last", {{'L', 0}, {'G', -1}}, 255, 0},
        {"the layer raised over a GL node", {{'L', 2}, {'G', 1}}, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        root->setName("root");
        scene->addChild(root);
        // The Lua global lets the script below add its GL node to this root; it is cleared before
        // the root is removed.
        run("root = scene:getChildByName('root')");
        for (const auto& n : c.nodes) {
            if (n.first == 'L') {
                LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), kSize, kSize);
                layer->setGlobalZOrder(n.second);
                root->addChild(layer);
            } else {
                run("local n = cc.GLNode:create()\n"
                    "n:registerScriptDrawHandler(function()\n"
                    "    cc.DrawPrimitives.drawSolidRect({x = 0, y = 0}, {x = 128, y = 128}, {r = 0, g = 1, "
                    "b = 0, a = 1})\n"
                    "end)\n"
                    "root:addChild(n)");
                // The GL node made in Lua is root's last child, so its global z is set from C++
                // here.
                root->getChildren().back()->setGlobalZOrder(n.second);
            }
        }
        frame();
        expectPixels({{64, 64, c.r, c.g, 0}});
        run("root = nil");
        root->removeFromParent();
    }
}

}  // namespace
