// Clipping containers on real pixels: layouts with clipping on, the ui scroll, list and page views and the
// extension scroll and table views draw their children only inside their box on the window, through the
// node's transform and the view's design scale and frame zoom; a clip inside a clip draws only where both
// boxes overlap; the scissor state from before each clip is back after it.
#include "GLFixture.h"

#include "2d/Node.h"
#include "extension/ScrollView.h"
#include "extension/TableView.h"
#include "extension/TableViewCell.h"
#include "renderer/CustomCommand.h"
#include "renderer/Renderer.h"
#include "ui/UIListView.h"
#include "ui/UIPageView.h"
#include "ui/UIScrollView.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;

const Color3B kRed(255, 0, 0);
const Color3B kGreen(0, 255, 0);
const Color3B kBlue(0, 0, 255);
const Color3B kWhite(255, 255, 255);

// A window-pixel box [x0, x1) × [y0, y1), y up.
struct Box {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// A layout filled with one colour, placed by its bottom-left corner.
ui::Layout* solid(const Size& size, const Color3B& color, const Vec2& at = Vec2::ZERO) {
    auto* layout = ui::Layout::create();
    layout->setContentSize(size);
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(color);
    layout->setPosition(at);
    return layout;
}

// A layout with clipping on, as the scripts make one.
ui::Layout* clipping(const Size& size, const Vec2& at) {
    auto* layout = ui::Layout::create();
    layout->setContentSize(size);
    layout->setClippingEnabled(true);
    layout->setPosition(at);
    return layout;
}

// Runs a function where the frame's commands run, in the node's turn.
class CommandNode : public Node {
public:
    static CommandNode* create(std::function<void()> fn) {
        auto* node = new CommandNode();
        node->_command.func = std::move(fn);
        node->autorelease();
        return node;
    }
    void draw(Renderer* renderer, const Mat4&, uint32_t) override {
        _command.init(getGlobalZOrder());
        renderer->addCommand(&_command);
    }

private:
    CustomCommand _command;
};

// Cells of 60 × 30 in one colour.
class SolidCells : public extension::TableViewDataSource {
public:
    Size cellSizeForTable(extension::TableView*) override { return Size(60, 30); }
    ssize_t numberOfCellsInTableView(extension::TableView*) override { return 10; }
    extension::TableViewCell* tableCellAtIndex(extension::TableView* table, ssize_t) override {
        extension::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = extension::TableViewCell::create();
            cell->addChild(solid(Size(60, 30), kRed));
        }
        return cell;
    }
};

class ClippingTest : public GLTest {
protected:
    bool is(int x, int y, const Color3B& c) const {
        const unsigned char* p = shown.at(x, y);
        return std::abs(p[0] - c.r) < 8 && std::abs(p[1] - c.g) < 8 && std::abs(p[2] - c.b) < 8;
    }

    // Pixels of the colour inside and outside the box.
    std::pair<int, int> count(const Color3B& c, const Box& box) const {
        int in = 0, out = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (is(x, y, c)) (box.contains(x, y) ? in : out)++;
        return {in, out};
    }

    // The colour fills the box exactly: every pixel inside it, none outside.
    void expectFillsExactly(const Color3B& c, const Box& box) {
        shown = readFrame();
        const auto n = count(c, box);
        EXPECT_EQ(n.first, box.area())
            << "inside [" << box.x0 << ", " << box.x1 << ") x [" << box.y0 << ", " << box.y1 << ")";
        EXPECT_EQ(n.second, 0) << "outside the box";
    }

    // A window of frame × zoom pixels with the design resolution given, in place of the fixture's. The new
    // window comes first: with no window left the X connection would close, and the test server resets.
    void useView(float frame, float zoom, const Size& design) {
        GLViewImpl* next = GLViewImpl::createWithRect("gl", Rect(0, 0, frame, frame), zoom);
        ASSERT_NE(next, nullptr);
        next->retain();
        Director::getInstance()->setOpenGLView(next);
        view->release();
        view = next;
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::EXACT_FIT);
    }

    Frame shown;
};

// Each container is 40 × 40 with its bottom-left corner at (40, 40) and holds red content that covers the
// whole window; a white marker drawn after it, at the window's corner, shows the clip ends with it.
TEST_F(ClippingTest, ClippingContainersDrawTheirContentOnlyInsideTheirBox) {
    struct Case {
        const char* name;
        std::function<Node*()> make;  // the container, content added
        bool clips;
    };
    const Size box(40, 40);
    auto cover = [] { return solid(Size(kSize * 2, kSize * 2), kRed, Vec2(-80, -80)); };
    const std::vector<Case> cases = {
        {"layout with clipping on",
         [&] {
             auto* l = clipping(box, Vec2::ZERO);
             l->addChild(cover());
             return l;
         },
         true},
        {"layout clipping with the stencil type",
         [&] {
             auto* l = clipping(box, Vec2::ZERO);
             l->setClippingType(ui::Layout::ClippingType::STENCIL);
             l->addChild(cover());
             return l;
         },
         true},
        {"layout with clipping off",
         [&] {
             auto* l = clipping(box, Vec2::ZERO);
             l->setClippingEnabled(false);
             l->addChild(cover());
             return l;
         },
         false},
        {"scroll view",
         [&] {
             auto* v = ui::ScrollView::create();
             v->setContentSize(box);
             v->addChild(cover());
             return v;
         },
         true},
        {"list view with an item wider and taller than the view",
         [&] {
             auto* v = ui::ListView::create();
             v->setContentSize(box);
             v->setGravity(ui::ListView::Gravity::CENTER_HORIZONTAL);
             v->pushBackCustomItem(solid(Size(kSize * 2, kSize * 2), kRed));
             return v;
         },
         true},
        {"page view with content beyond its page",
         [&] {
             auto* v = ui::PageView::create();
             v->setContentSize(box);
             auto* page = ui::Layout::create();
             page->addChild(cover());
             v->addPage(page);
             return v;
         },
         true},
        {"extension scroll view",
         [&] {
             auto* v = extension::ScrollView::create(box);
             v->getContainer()->addChild(cover());
             return v;
         },
         true},
        {"extension table view with cells wider than it and one cut by its top",
         [&] {
             static SolidCells cells;
             auto* t = extension::TableView::create(&cells, box);
             t->reloadData();
             return t;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* container = c.make();
        ASSERT_NE(container, nullptr);
        container->setAnchorPoint(Vec2::ZERO);
        container->setPosition(Vec2(40, 40));
        scene->addChild(container);
        scene->addChild(solid(Size(8, 8), kWhite));
        frame();
        shown = readFrame();
        const auto red = count(kRed, Box{40, 40, 80, 80});
        EXPECT_EQ(red.first, 1600) << "red inside the box";
        if (c.clips)
            EXPECT_EQ(red.second, 0) << "red outside the box";
        else
            EXPECT_GT(red.second, 1000) << "red outside the box";
        EXPECT_EQ(count(kWhite, Box{0, 0, 8, 8}).first, 64) << "the marker after the container";
        scene->removeAllChildren();
    }
}

// The outer clip covers [20, 80) on both axes and is blue; the inner one sits at (30, 30) in it, 60 × 60, so
// its green content can only show in [50, 80). A red layout added to the outer one after the inner one
// reaches to the window's corner: it is cut by the outer clip again.
TEST_F(ClippingTest, AClipInsideAClipDrawsOnlyWhereBothBoxesOverlap) {
    ui::Layout* outer = clipping(Size(60, 60), Vec2(20, 20));
    outer->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    outer->setBackGroundColor(kBlue);
    ui::Layout* inner = clipping(Size(60, 60), Vec2(30, 30));
    inner->addChild(solid(Size(kSize, kSize), kGreen, Vec2(-50, -50)));
    outer->addChild(inner);
    outer->addChild(solid(Size(40, 40), kRed, Vec2(-20, -20)));
    scene->addChild(outer);
    frame();
    shown = readFrame();
    const Box both{50, 50, 80, 80};
    auto green = count(kGreen, both);
    EXPECT_EQ(green.first, both.area());
    EXPECT_EQ(green.second, 0) << "green outside the overlap";
    auto red = count(kRed, Box{20, 20, 40, 40});
    EXPECT_EQ(red.first, 400);
    EXPECT_EQ(red.second, 0) << "red outside the outer box after the inner clip ended";
    EXPECT_EQ(count(kBlue, Box{20, 20, 80, 80}).second, 0);

    // Moved wholly outside its outer box, the inner content draws nothing at all.
    inner->setPosition(Vec2(70, 70));
    frame();
    shown = readFrame();
    EXPECT_EQ(count(kGreen, Box{0, 0, kSize, kSize}).first, 0);
}

// A scissor state set before a clip (here by a command, as a script's gl calls would) is the one in force
// again after the clip ends.
TEST_F(ClippingTest, TheScissorStateFromBeforeAClipIsBackAfterIt) {
    GLboolean enabledAfter = GL_FALSE;
    GLint boxAfter[4] = {0, 0, 0, 0};
    scene->addChild(CommandNode::create([] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(1, 2, 100, 90);
    }));
    ui::Layout* layout = clipping(Size(40, 40), Vec2(40, 40));
    layout->addChild(solid(Size(kSize, kSize), kRed, Vec2(-40, -40)));
    scene->addChild(layout);
    scene->addChild(CommandNode::create([&] {
        enabledAfter = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, boxAfter);
        glDisable(GL_SCISSOR_TEST);
    }));
    frame();
    EXPECT_EQ(enabledAfter, GL_TRUE);
    EXPECT_EQ(std::vector<GLint>(boxAfter, boxAfter + 4), (std::vector<GLint>{1, 2, 100, 90}));
    expectFillsExactly(kRed, Box{40, 40, 80, 80});

    // Without a state of the scripts', the test is off after the frame.
    scene->removeAllChildren();
    scene->addChild(clipping(Size(40, 40), Vec2(40, 40)));
    frame();
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

// A 20 × 20 clipping layout at (10, 10) whose content covers the window; where its box lands in window
// pixels.
TEST_F(ClippingTest, TheBoxFollowsTheNodesTransformAndTheViewsScale) {
    struct Case {
        const char* name;
        float frame, zoom;  // the view: frame points and zoom
        Size design;        // design units
        std::function<void(Node* parent)> transform;
        Box expected;
    };
    const std::vector<Case> cases = {
        {"plain", 128, 1, {128, 128}, [](Node*) {}, {10, 10, 30, 30}},
        {"parent scaled by 2", 128, 1, {128, 128}, [](Node* p) { p->setScale(2); }, {20, 20, 60, 60}},
        {"parent moved", 128, 1, {128, 128}, [](Node* p) { p->setPosition(Vec2(50, 30)); }, {60, 40, 80, 60}},
        {"parent turned half round: the box is the rectangle around the turned corners",
         128,
         1,
         {128, 128},
         [](Node* p) {
             p->setPosition(Vec2(100, 100));
             p->setRotation(180);
         },
         {70, 70, 90, 90}},
        {"design of 64 on a frame of 128", 128, 1, {64, 64}, [](Node*) {}, {20, 20, 60, 60}},
        {"frame of 64 zoomed by 2", 64, 2, {64, 64}, [](Node*) {}, {20, 20, 60, 60}},
        {"frame of 128 at zoom 0.5", 128, 0.5f, {128, 128}, [](Node*) {}, {5, 5, 15, 15}},
        // Each edge through its own axis's scale.
        {"design of 64 wide and 128 high on a frame of 128",
         128,
         1,
         {64, 128},
         [](Node*) {},
         {20, 10, 60, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(useView(c.frame, c.zoom, c.design));
        Node* parent = Node::create();
        c.transform(parent);
        ui::Layout* layout = clipping(Size(20, 20), Vec2(10, 10));
        layout->addChild(solid(Size(1024, 1024), kRed, Vec2(-512, -512)));
        parent->addChild(layout);
        scene->addChild(parent);
        frame();
        expectFillsExactly(kRed, c.expected);
        scene->removeAllChildren();
    }
}

}  // namespace
