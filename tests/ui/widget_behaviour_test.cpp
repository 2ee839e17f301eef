// The widgets' own behaviour under touches and calls: hit tests through transforms, clipping, hidden and
// disabled ancestors; linear layouts; scroll views taking a child's press over as a drag; list layout and
// selection; page turns; text typing rules; radio groups; copies.
#include "UiFixture.h"

#include "platform/IMEDelegate.h"
#include "ui/CocosGUI.h"

#include <cstring>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// A widget that counts its clicks and lists its touch phases.
struct Recorder {
    std::string phases;
    int clicks = 0;

    void attach(Widget* widget) {
        widget->addTouchEventListener(
            [this](Ref*, Widget::TouchEventType type) { phases += std::to_string(static_cast<int>(type)); });
        widget->addClickEventListener([this](Ref*) { ++clicks; });
    }
};

Button* sizedButton(float width, float height) {
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(width, height));
    return button;
}

void type(const char* text) {
    IMEDelegate::dispatchInsertText(text, std::strlen(text));
}

}  // namespace

TEST_F(UiTest, HitTestsFollowTransformsClippingVisibilityAndEnabling) {
    struct Case {
        const char* name;
        std::function<void(Layout* parent, Button* button)> arrange;
        Vec2 point;
        bool hit;
    };
    // The parent sits at (100, 100); the 40 × 20 button's centre at (20, 10) in it.
    const std::vector<Case> cases = {
        {"plain", [](Layout*, Button*) {}, Vec2(105, 105), true},
        {"plain, just outside", [](Layout*, Button*) {}, Vec2(141, 105), false},
        {"parent scaled twice", [](Layout* p, Button*) { p->setScale(2.0f); }, Vec2(175, 135), true},
        {"parent turned a quarter clockwise", [](Layout* p, Button*) { p->setRotation(90.0f); },
         Vec2(105, 65), true},
        {"parent turned, old place", [](Layout* p, Button*) { p->setRotation(90.0f); }, Vec2(135, 105),
         false},
        {"clipping parent smaller than the button", [](Layout* p, Button*) { p->setClippingEnabled(true); },
         Vec2(135, 105), false},
        {"same parent without clipping", [](Layout*, Button*) {}, Vec2(135, 105), true},
        {"clipping parent, inside both", [](Layout* p, Button*) { p->setClippingEnabled(true); },
         Vec2(105, 105), true},
        {"hidden parent", [](Layout* p, Button*) { p->setVisible(false); }, Vec2(105, 105), false},
        {"disabled parent", [](Layout* p, Button*) { p->setEnabled(false); }, Vec2(105, 105), false},
        {"no touch", [](Layout*, Button* b) { b->setTouchEnabled(false); }, Vec2(105, 105), false},
    };
    for (const Case& c : cases) {
        Layout* parent = Layout::create();
        parent->setContentSize(Size(30, 30));
        parent->setPosition(Vec2(100, 100));
        Button* button = sizedButton(40, 20);
        button->setPosition(Vec2(20, 10));
        parent->addChild(button);
        scene->addChild(parent);
        c.arrange(parent, button);
        Recorder recorder;
        recorder.attach(button);
        click(c.point.x, c.point.y);
        EXPECT_EQ(recorder.clicks, c.hit ? 1 : 0) << c.name;
        parent->removeFromParent();
    }
}

TEST_F(UiTest, LinearLayoutsPlaceTheirChildrenWithMarginsAndGravity) {
    Layout* column = Layout::create();
    column->setContentSize(Size(200, 300));
    column->setLayoutType(Layout::Type::VERTICAL);
    const struct {
        Margin margin;
        LinearLayoutParameter::LinearGravity gravity;
        Vec2 expected;  // of the 50 × 40 child's centre
    } rows[] = {
        {Margin(10, 5, 0, 15), LinearLayoutParameter::LinearGravity::LEFT, Vec2(35, 275)},
        {Margin(0, 0, 20, 0), LinearLayoutParameter::LinearGravity::RIGHT, Vec2(155, 220)},
        {Margin(0, 10, 0, 0), LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL, Vec2(100, 170)},
    };
    std::vector<Widget*> children;
    for (const auto& row : rows) {
        Widget* child = Widget::create();
        child->setContentSize(Size(50, 40));
        LinearLayoutParameter* parameter = LinearLayoutParameter::create();
        parameter->setMargin(row.margin);
        parameter->setGravity(row.gravity);
        child->setLayoutParameter(parameter);
        column->addChild(child);
        children.push_back(child);
    }
    column->doLayout();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->getPosition(), rows[i].expected) << i;

    // A row runs from the left edge; gravities other than bottom and centre keep a child at the top.
    column->setLayoutType(Layout::Type::HORIZONTAL);
    column->doLayout();
    EXPECT_EQ(children[0]->getPosition(), Vec2(35, 275));
    EXPECT_EQ(children[1]->getPosition(), Vec2(85, 280));
    EXPECT_EQ(children[2]->getPosition(), Vec2(155, 270));
}

TEST_F(UiTest, AScrollViewTakesAChildsPressOverOnlyOnceItBecomesADrag) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(200, 200));
    view->setPosition(Vec2(100, 100));
    view->setInnerContainerSize(Size(200, 600));
    Button* button = sizedButton(100, 50);
    button->setPosition(Vec2(100, 500));  // in the container, which shows its top: (200, 200) on screen
    view->addChild(button);
    scene->addChild(view);
    Recorder recorder;
    recorder.attach(button);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));

    // A press that wobbles less than the threshold is still a click; the content does not move.
    press(200, 200);
    moveTo(203, 205);
    release(203, 205);
    EXPECT_EQ(recorder.phases, "012");
    EXPECT_EQ(recorder.clicks, 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));

    // A drag: the button's press is cancelled, and the content follows the finger (vertically only).
    recorder = Recorder();
    recorder.attach(button);
    press(200, 200);
    moveTo(200, 210);
    moveTo(230, 260);
    release(230, 260);
    EXPECT_EQ(recorder.phases, "0113");
    EXPECT_EQ(recorder.clicks, 0);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -340));

    // Jumps and timed scrolls stay within the content.
    view->jumpToPercentVertical(50);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    view->jumpToTop();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    std::vector<ScrollView::EventType> events;
    view->addEventListener([&](Ref*, ScrollView::EventType type) { events.push_back(type); });
    view->scrollToBottom(0.5f, true);
    testhooks::runFrames(10);
    EXPECT_TRUE(view->isAutoScrolling());
    testhooks::runFrames(30);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], ScrollView::EventType::SCROLL_TO_BOTTOM);
    EXPECT_EQ(events.back(), ScrollView::EventType::AUTOSCROLL_ENDED);

    // Content no larger than the view does not move at all.
    view->setInnerContainerSize(Size(10, 10));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 200));
    press(150, 150);
    moveTo(150, 250);
    release(150, 250);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(UiTest, AListLaysItsItemsOutAndKeepsTheSelectionOnTheRightItem) {
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    list->setItemsMargin(10);
    list->setGravity(ListView::Gravity::RIGHT);
    std::vector<Widget*> items;
    for (float height : {30.0f, 40.0f, 50.0f}) {
        Widget* item = Widget::create();
        item->setContentSize(Size(80, height));
        item->setTouchEnabled(true);
        list->pushBackCustomItem(item);
        items.push_back(item);
    }
    list->doLayout();
    // 30 + 40 + 50 + two margins of 10: the content is 140 high, its first item at the top.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 140));
    EXPECT_EQ(items[0]->getPosition(), Vec2(160, 125));
    EXPECT_EQ(items[1]->getPosition(), Vec2(160, 80));
    EXPECT_EQ(items[2]->getPosition(), Vec2(160, 25));

    scene->addChild(list);
    // The container shows its top 100: the first item from 70 to 100, the second from 20 to 60 on screen.
    click(190, 40);
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    list->removeItem(0);
    EXPECT_EQ(list->getCurSelectedIndex(), 0);
    list->removeItem(0);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    Widget* first = Widget::create();
    first->setContentSize(Size(80, 20));
    list->insertCustomItem(first, 0);
    EXPECT_EQ(list->getIndex(first), 0);
    EXPECT_EQ(list->getIndex(items[2]), 1);
}

// An item the tree refuses (here one that is itself deeper than the cap) is not listed: the list would lay
// out a node it never shows.
TEST_F(UiTest, AListItemTheTreeRefusesIsNotListed) {
    ListView* list = ListView::create();
    scene->addChild(list);
    Widget* refused = Widget::create();
    Node* bottom = refused;
    for (int depth = 1; depth < Node::kMaxTreeDepth; ++depth) {
        Node* next = Node::create();
        bottom->addChild(next);
        bottom = next;
    }
    list->pushBackCustomItem(refused);
    list->addChild(refused);
    EXPECT_EQ(refused->getParent(), nullptr);
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getIndex(refused), -1);
    Widget* kept = Widget::create();
    list->pushBackCustomItem(kept);
    EXPECT_EQ(list->getIndex(kept), 0);
}

TEST_F(UiTest, APageTurnsOnlyWhenDraggedPastTheThreshold) {
    PageView* pages = PageView::create();
    pages->setContentSize(Size(200, 100));
    for (int i = 0; i < 3; ++i)
        pages->addPage(Layout::create());
    scene->addChild(pages);
    int turns = 0;
    pages->addEventListener([&](Ref*, PageView::EventType) { ++turns; });
    EXPECT_EQ(pages->getPages().at(1)->getContentSize(), Size(200, 100));

    const struct {
        float from, to;
        ssize_t page;
    } drags[] = {
        {150, 90, 0},   // 60: short of half the width, back to the first page
        {190, 60, 1},   // 130: the next page
        {10, 190, 0},   // back again
        {150, 190, 0},  // nothing before the first page
    };
    for (const auto& drag : drags) {
        press(drag.from, 50);
        moveTo(drag.to, 50);
        release(drag.to, 50);
        testhooks::runFrames(20);
        EXPECT_EQ(pages->getCurrentPageIndex(), drag.page) << drag.from << " to " << drag.to;
        EXPECT_EQ(pages->getPages().at(drag.page)->getPositionX(), 0.0f);
    }
    EXPECT_EQ(turns, 4);

    pages->scrollToPage(2);
    EXPECT_EQ(turns, 4);
    testhooks::runFrames(20);
    EXPECT_EQ(turns, 5);
    EXPECT_EQ(pages->getPages().at(2)->getPositionX(), 0.0f);
    pages->setCurrentPageIndex(0);
    EXPECT_EQ(turns, 5);
    EXPECT_EQ(pages->getPages().at(1)->getPositionX(), 200.0f);
}

TEST_F(UiTest, TypingRespectsCharactersLimitsLineEndsAndTheOneReceiver) {
    TextField* first = TextField::create("placeholder", "Arial", 20);
    first->setPosition(Vec2(200, 200));
    TextField* second = TextField::create("other", "Arial", 20);
    second->setPosition(Vec2(200, 400));
    scene->addChild(first);
    scene->addChild(second);
    std::string events;
    first->addEventListener(
        [&](Ref*, TextField::EventType type) { events += std::to_string(static_cast<int>(type)); });
    // The field's size follows the text it shows: the placeholder here.
    EXPECT_EQ(first->getContentSize(), Size(0.6f * 20 * 11, 1.2f * 20));

    first->setMaxLengthEnabled(true);
    first->setMaxLength(3);
    click(200, 200);
    type("日本");
    type("語です");
    EXPECT_EQ(first->getString(), "日本語");
    IMEDelegate::dispatchDeleteBackward();
    EXPECT_EQ(first->getString(), "日本");
    first->setPasswordEnabled(true);
    EXPECT_EQ(first->getDisplayedText(), "**");
    // Enter ends the typing; what came before it counts.
    type("x\ny");
    EXPECT_EQ(first->getString(), "日本x");
    EXPECT_FALSE(first->isAttachedWithIME());
    EXPECT_EQ(events, "022321");

    // Typing into another field detaches this one.
    events.clear();
    first->attachWithIME();
    second->attachWithIME();
    EXPECT_EQ(events, "01");
    type("z");
    EXPECT_EQ(second->getString(), "z");

    // A field that leaves the scene, or goes away, takes no more typing.
    second->removeFromParent();
    EXPECT_FALSE(second->isAttachedWithIME());
    first->attachWithIME();
    first->retain();
    first->removeFromParent();
    first->release();
    type("lost");
    EXPECT_EQ(IMEDelegate::getReceiver(), nullptr);
}

TEST_F(UiTest, ARadioGroupKeepsOneButtonSelected) {
    RadioButtonGroup* group = RadioButtonGroup::create();
    std::vector<RadioButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(RadioButton::create());
        group->addRadioButton(buttons.back());
    }
    std::vector<int> changes;
    group->addEventListener(
        [&](RadioButton*, int index, RadioButtonGroup::EventType) { changes.push_back(index); });
    // The first one added is selected.
    EXPECT_EQ(group->getSelectedButtonIndex(), 0);
    group->setSelectedButton(2);
    EXPECT_TRUE(buttons[2]->isSelected());
    EXPECT_FALSE(buttons[0]->isSelected());
    // Out of range or another group's button: nothing.
    group->setSelectedButton(7);
    group->setSelectedButton(RadioButton::create());
    EXPECT_EQ(changes, std::vector<int>{2});
    // Without its selected button the group selects its first one again.
    group->removeRadioButton(buttons[2]);
    EXPECT_EQ(group->getSelectedButtonIndex(), 0);
    EXPECT_EQ(buttons[2]->getGroup(), nullptr);
    group->setAllowedNoSelection(true);
    group->removeRadioButton(buttons[0]);
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
}

TEST_F(UiTest, ACloneHasTheModelsPropertiesListenersAndChildWidgets) {
    Button* model = sizedButton(120, 40);
    model->setTitleText("OK");
    model->setName("ok");
    model->setTag(7);
    model->setPosition(Vec2(300, 300));
    model->setEnabled(false);
    Text* label = Text::create("inside", "Arial", 12);
    model->addChild(label);
    model->addChild(Node::create());  // not a widget: not copied
    Recorder recorder;
    recorder.attach(model);

    auto* copy = dynamic_cast<Button*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTitleText(), "OK");
    EXPECT_EQ(copy->getName(), "ok");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), Size(120, 40));
    EXPECT_EQ(copy->getPosition(), Vec2(300, 300));
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(copy->isTouchEnabled());
    ASSERT_EQ(copy->getChildrenCount(), 1);
    auto* copiedLabel = dynamic_cast<Text*>(copy->getChildren().at(0));
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_NE(copiedLabel, label);
    EXPECT_EQ(copiedLabel->getString(), "inside");

    copy->setEnabled(true);
    scene->addChild(copy);
    click(300, 300);
    EXPECT_EQ(recorder.clicks, 1);

    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(50, 50));
    view->setInnerContainerSize(Size(50, 200));
    view->addChild(Widget::create());
    auto* viewCopy = dynamic_cast<ScrollView*>(view->clone());
    ASSERT_NE(viewCopy, nullptr);
    EXPECT_EQ(viewCopy->getInnerContainerSize(), Size(50, 200));
    EXPECT_EQ(viewCopy->getInnerContainer()->getChildrenCount(), 1);
}
