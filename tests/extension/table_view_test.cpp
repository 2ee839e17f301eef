// cc.TableView from scripts: a Lua data source gives the count, sizes and cells; scrolling recycles cells
// through the delegate and reuses them; touches on cells reach the delegate; the data source's answers and
// the objects scripts release while a callback runs.
#include "ExtensionFixture.h"

#include "extension/TableView.h"

using namespace cocos2d;
using namespace cocos2d::extension;

class TableViewTest : public ExtensionTest {
protected:
    void SetUp() override {
        ExtensionTest::SetUp();
        // A 200 × 100 view at (50, 50) on ten cells of 200 × 40, cell 0 at the top.
        run(R"(
            t = cc.TableView:create({width = 200, height = 100})
            t:setPosition(50, 50)
            t:setVerticalFillOrder(0)
            scene:addChild(t)
            cells = {}
            t:setDelegate()
            t:registerScriptHandler(function(tv, idx)
                rec('size' .. idx .. (tv == t and '' or '!'))
                return 200, 40
            end, 6)
            t:registerScriptHandler(function(tv, idx)
                local cell = tv:dequeueCell()
                local reused = cell and ('=' .. cell:getIdx() .. (cell == cells[0] and 'c0' or '')) or ''
                cell = cell or cc.TableViewCell:new()
                if idx == 0 then cells[0] = cell end
                rec('ask' .. idx .. reused)
                return cell
            end, 7)
            t:registerScriptHandler(function(tv) rec('count'); return 10 end, 8)
            for kind, name in pairs({[2] = 'touch', [3] = 'hl', [4] = 'unhl', [5] = 'recycle'}) do
                t:registerScriptHandler(function(tv, cell)
                    rec(name .. cell:getIdx() .. (tv == t and '' or '!'))
                end, kind)
            end
        )");
    }
    void TearDown() override {
        run("if t then t:removeFromParent() end; t = nil; cells = nil");
        ExtensionTest::TearDown();
    }
    TableView* table() { return global<TableView>("t", "cc.TableView"); }
};

TEST_F(TableViewTest, ReloadAsksForTheCountEachSizeAndTheCellsInView) {
    run("t:reloadData()");
    EXPECT_EQ(takeLog(), "count size0 size1 size2 size3 size4 size5 size6 size7 size8 size9 ask0 ask1 ask2");
    TableView* tv = table();
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->getContentSize(), Size(200, 400));
    ASSERT_NE(tv->cellAtIndex(0), nullptr);
    EXPECT_EQ(tv->cellAtIndex(0)->getPosition(), Vec2(0, 360));  // top-down: cell 0 at the top
    EXPECT_EQ(tv->cellAtIndex(2)->getPosition(), Vec2(0, 280));
    EXPECT_EQ(tv->cellAtIndex(3), nullptr);
    EXPECT_EQ(eval("t:getContentOffset().y"), "-300");
}

TEST_F(TableViewTest, ADragRecyclesCellsLeavingTheViewAndReusesThemForNewOnes) {
    run("t:reloadData()");
    takeLog();
    down(100, 90);  // on cell 1
    move(100, 95);  // too short to scroll
    EXPECT_EQ(takeLog(), "hl1");
    move(100, 150);  // 60 points up: cell 0 leaves, cell 3 comes
    EXPECT_EQ(takeLog(), "unhl1 recycle0 ask3=-1c0");
    up(100, 150);
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(eval("t:getContentOffset().y"), "-240");
    EXPECT_EQ(eval("t:cellAtIndex(3) == cells[0]"), "true");
    EXPECT_EQ(eval("t:cellAtIndex(0)"), "nil");

    // On cell 3, 10 points up (cell 4 comes, new), then far past the end: the view stops at the last cell,
    // and the cells leaving come back in the order they left.
    down(100, 60);
    move(100, 70);
    move(100, 600);
    up(100, 600);
    EXPECT_EQ(takeLog(), "hl3 unhl3 ask4 recycle1 recycle2 recycle3 recycle4 ask7=-1 ask8=-1 ask9=-1c0");
    EXPECT_EQ(eval("t:getContentOffset().y"), "0");
    EXPECT_EQ(table()->getFreeCellCount(), 1);
}

TEST_F(TableViewTest, ATapOnACellHighlightsAndTouchesIt) {
    run("t:reloadData()");
    takeLog();
    tap(100, 90);
    EXPECT_EQ(takeLog(), "hl1 unhl1 touch1");
    down(100, 113);  // cell 0, lifted over cell 1 without moving far enough to scroll
    up(100, 107);
    EXPECT_EQ(takeLog(), "hl0 unhl0");
    tap(100, 160);  // above the view
    EXPECT_EQ(takeLog(), "");
}

TEST_F(TableViewTest, ScrollHandlersGetTheTableAndTheDataSourceOutlivesAReplacedUserObject) {
    run("t:registerScriptHandler(function(...) rec(select('#', ...) .. tolua.type((...))) end, 0)");
    // The forwarding objects are the view's own: a script replacing its user object changes nothing.
    table()->setUserObject(Node::create());
    testhooks::drainPool();
    run("t:reloadData()");
    EXPECT_EQ(takeLog(),
              "count size0 size1 size2 size3 size4 size5 size6 size7 size8 size9 ask0 ask1 ask2 "
              "1cc.TableView");
    run("t:setContentOffset({x = 0, y = -290})");
    EXPECT_EQ(takeLog(), "1cc.TableView");
}

TEST_F(TableViewTest, ScriptsMayReloadOrReleaseTheTableFromItsOwnCallbacks) {
    // A reload asked for while the table asks for a cell runs once that question is answered.
    run(R"(
        local asked = false
        t:registerScriptHandler(function(tv, idx)
            rec('ask' .. idx)
            if not asked then asked = true; tv:reloadData() end
            return tv:dequeueCell() or cc.TableViewCell:new()
        end, 7)
        t:reloadData()
    )");
    EXPECT_EQ(takeLog(),
              "count size0 size1 size2 size3 size4 size5 size6 size7 size8 size9 ask0 ask1 ask2 "
              "recycle0 recycle1 recycle2 count size0 size1 size2 size3 size4 size5 size6 size7 size8 "
              "size9 ask0 ask1 ask2");
    EXPECT_NE(table()->cellAtIndex(2), nullptr);

    // A data source that reloads on every question is stopped, not followed forever.
    run("t:registerScriptHandler(function(tv) rec('count'); tv:reloadData(); return 0 end, 8); "
        "t:reloadData()");
    const std::string reloads = takeLog();
    EXPECT_GT(reloads.size(), std::string("count count").size());
    EXPECT_LT(reloads.size(), std::string("count ").size() * 100);

    // The touched cell's handler takes the table out of the scene and drops it; its seven handlers go with
    // it.
    run(R"(
        t:registerScriptHandler(function(tv) return 10 end, 8)
        t:reloadData()
        t:registerScriptHandler(function(tv, cell) rec('touch' .. cell:getIdx()); tv:removeFromParent(); t = nil end, 2)
    )");
    const int withTable = referencedFunctions();
    takeLog();
    tap(100, 90);
    EXPECT_EQ(takeLog(), "hl1 unhl1 touch1");
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), withTable - 7);
}

TEST_F(TableViewTest, TheDataSourceAnswersZeroForWhatLuaDoesNotGive) {
    TableView* tv = table();
    ASSERT_NE(tv, nullptr);
    TableViewDataSource* source = tv->getDataSource();
    ASSERT_NE(source, nullptr);
    const struct {
        const char* handler;
        Size size;
    } sizes[] = {
        {"function() return 120 end", Size(120, 0)},
        {"function() return 120, 40 end", Size(120, 40)},
        {"function() return '7', {} end", Size(7, 0)},
        {"function() error('no size') end", Size(0, 0)},
    };
    for (const auto& c : sizes) {
        run(std::string("t:registerScriptHandler(") + c.handler + ", 6)");
        EXPECT_EQ(source->tableCellSizeForIndex(tv, 3), c.size) << c.handler;
    }
    run("t:unregisterScriptHandler(6)");
    EXPECT_EQ(source->tableCellSizeForIndex(tv, 3), Size::ZERO);

    const struct {
        const char* handler;
        ssize_t count;
    } counts[] = {
        {"function() return 3.7 end", 3},
        {"function() return 'abc' end", 0},
        {"function() error('no count') end", 0},
        {"function() return -5 end", -5},
    };
    for (const auto& c : counts) {
        run(std::string("t:registerScriptHandler(") + c.handler + ", 8)");
        EXPECT_EQ(source->numberOfCellsInTableView(tv), c.count) << c.handler;
    }
    run("t:unregisterScriptHandler(8)");
    EXPECT_EQ(source->numberOfCellsInTableView(tv), 0);

    const struct {
        const char* handler;
        bool cell;
    } cells[] = {
        {"function() return cc.TableViewCell:create() end", true},
        {"function() return cc.Node:create() end", false},
        {"function() return 5 end", false},
        {"function() end", false},
    };
    for (const auto& c : cells) {
        run(std::string("t:registerScriptHandler(") + c.handler + ", 7)");
        EXPECT_EQ(source->tableCellAtIndex(tv, 0) != nullptr, c.cell) << c.handler;
    }
    // A negative count shows no cells; kind 9 is stored under type 30, which nothing calls from here.
    run("t:registerScriptHandler(function() return -5 end, 8); t:reloadData()");
    EXPECT_EQ(tv->getContentSize(), Size(200, 0));
    run("t:registerScriptHandler(function() rec('never') end, 9); t:reloadData()");
    EXPECT_NE(handlerOf(tv, 30), 0);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(TableViewTest, CreateTakesASizeTableOrMakesAnEmptyView) {
    EXPECT_EQ(eval("tolua.type(cc.TableView:create(5))"), "cc.TableView");
    EXPECT_EQ(eval("cc.TableView:create(5):getViewSize().width"), "0");
    EXPECT_EQ(eval("cc.TableView:create({width = 30, height = 20}, cc.Node:create()):getViewSize().height"),
              "20");
    EXPECT_EQ(eval("select('#', cc.TableView:create({width = 30, height = 20}, 7))"), "0");
}

TEST_F(TableViewTest, WrongArgumentsRaiseTheirTexts) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"cc.TableView:create()",
         "'create' function of TableView wrong number of arguments: 0, was expecting 1\n"},
        {"t:setDataSource(1)",
         "'setDataSource' function of TableView wrong number of arguments: 1, was expecting 0\n"},
        {"t:setDelegate(1)",
         "'setDelegate' function of TableView wrong number of arguments: 1, was expecting 0\n"},
        {"t:registerScriptHandler(print)",
         "cc.TableView:registerScriptHandler has wrong number of arguments: 1, was expecting 2\n"},
        {"t:unregisterScriptHandler()",
         "cc.TableView:unregisterScriptHandler has wrong number of arguments: 0, was expecting 1\n"},
        {"cc.TableView.setDelegate(cc.ScrollView:create())",
         "invalid 'self' in function 'cc.TableView:setDelegate'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.text) << c.code;
}
