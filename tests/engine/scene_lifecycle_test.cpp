// Scene graph: life-cycle order and node script events, scene switching, frames and the autorelease pool,
// paused timers of nodes off-stage, tree queries, components, menu items.
#include "2d/Component.h"
#include "2d/Layer.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "platform/GLView.h"
#include "scene_test_support.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;
namespace th = cocos2d::testhooks;

namespace {

// Adds two helpers to the engine fixture: one reads back node events by node name, the other makes
// named nodes.
class SceneTest : public scenetest::EngineFixture {
protected:
    // "<name>:<action>" for every node event, using the nodes' names.
    std::vector<std::string> nodeEvents() const {
        // Indexed by the recorded value, so this order must match the numbers the engine sends for
        // each node action; a value outside 0 to 4 would read past the array.
        static const char* names[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart",
                                      "cleanup"};
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.kind == kNodeEvent)
                out.push_back(static_cast<Node*>(e.object)->getName() + ":" + names[e.value]);
        return out;
    }
    // Returns an autoreleased node; several nodes may share a name, as in the sorting test.
    static Node* named(const std::string& name) {
        Node* n = Node::create();
        n->setName(name);
        return n;
    }
};

TEST_F(SceneTest, RunningASceneEntersChildrenFirstAndRemovalSendsExitThenCleanup) {
    installScriptEngine();
    Scene* scene = Scene::create();
    scene->setName("scene");
    Node* a = named("a");
    Node* b = named("b");
    a->addChild(b);
    scene->addChild(a);
    // Nothing is running yet, so building the tree sends no node events.
    EXPECT_TRUE(nodeEvents().empty());

    Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(scene->isRunning() && a->isRunning() && b->isRunning());
    // enter goes children first (b, a, scene), and enterTransitionFinish then follows in the same
    // order.
    EXPECT_EQ(nodeEvents(),
              std::vector<std::string>({"b:enter", "a:enter", "scene:enter", "b:enterTransitionFinish",
                                        "a:enterTransitionFinish", "scene:enterTransitionFinish"}));
    events.clear();
    // Retained so a outlives its removal and can be added again below; it is released at the end.
    a->retain();
    a->removeFromParent();
    // exitTransitionStart and exit go children first, but cleanup goes parent first: a before b.
    EXPECT_EQ(nodeEvents(), std::vector<std::string>({"b:exitTransitionStart", "a:exitTransitionStart",
                                                      "b:exit", "a:exit", "a:cleanup", "b:cleanup"}));
    EXPECT_FALSE(a->isRunning() || b->isRunning());

    events.clear();
    scene->addChild(a);  // added to a running parent: both events at once
    EXPECT_EQ(nodeEvents(), std::vector<std::string>({"b:enter", "a:enter", "b:enterTransitionFinish",
                                                      "a:enterTransitionFinish"}));
    events.clear();
    // Passing false skips cleanup, so only the two exit events are sent.
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(nodeEvents(), std::vector<std::string>(
                                {"b:exitTransitionStart", "a:exitTransitionStart", "b:exit", "a:exit"}));
    a->release();
}

TEST_F(SceneTest, ReplaceSceneSwitchesOnTheNextFrame) {
    Director* director = Director::getInstance();
    // Before runWithScene there is no running scene.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    Scene* first = Scene::create();
    Scene* second = Scene::create();
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), first);
    // Retained only to read the count once the Director has let go; released at the end.
    first->retain();
    // replaceScene only queues the switch; first stays running until the next frame.
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_FALSE(second->isRunning());
    th::stepFrame();
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the Director let go of it
    first->release();
}

TEST_F(SceneTest, PushedSceneCoversTheRunningOneWhichComesBackWithItsTimersOnPop) {
    Director* director = Director::getInstance();
    Scene* base = Scene::create();
    director->runWithScene(base);
    int ticks = 0;
    // A timer on base, used to tell paused from cleaned up after the pop.
    base->schedule([&](float) { ++ticks; }, "tick");
    director->pushScene(Scene::create());
    // The push, like a replace, takes effect on the next frame; from then on base is covered and
    // no longer running.
    th::stepFrame();
    EXPECT_NE(director->getRunningScene(), base);
    EXPECT_FALSE(base->isRunning());
    int before = ticks;
    th::runFrames(2);
    EXPECT_EQ(ticks, before);  // paused while covered, not cleaned up
    director->popScene();
    // The pop also waits for a frame; base ticks again only on the frame after that.
    th::stepFrame();
    EXPECT_EQ(director->getRunningScene(), base);
    th::stepFrame();
    EXPECT_GT(ticks, before);
}

TEST_F(SceneTest, ScenesTheDirectorHoldsAreNeverAddedAsChildren) {
    Director* director = Director::getInstance();
    Scene* covered = Scene::create();
    Scene* running = Scene::create();
    running->retain();  // kept past the frame that lets it go
    director->runWithScene(covered);
    // After this push and one frame, running is the running scene and covered sits on the stack
    // beneath it.
    director->pushScene(running);
    th::stepFrame();
    Scene* queued = Scene::create();
    // queued is only waiting to replace running, yet it already counts as held.
    director->replaceScene(queued);
    // One row for each way the Director can hold a scene: covered on the stack, running, or queued
    // to run next.
    const struct {
        const char* what;
        Scene* scene;
    } rows[] = {{"covered on the stack", covered}, {"running", running}, {"queued to run", queued}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Node* holder = Node::create();
        // The log is captured per row so exactly one refusal message can be counted for each
        // attempt.
        LogCapture log;
        // structuralRefusal returns non-null when the pair is refused; addChild then logs the
        // refusal and leaves the scene without a parent.
        EXPECT_NE(holder->structuralRefusal(row.scene), nullptr);
        holder->addChild(row.scene);
        EXPECT_EQ(row.scene->getParent(), nullptr);
        EXPECT_EQ(log.count("cannot be a child"), 1u) << log.all();
    }

    // A scene the Director has let go of is a node like any other.
    th::stepFrame();
    // This frame swapped queued in for running, so the Director no longer holds running and it may
    // become a child.
    EXPECT_FALSE(director->holdsScene(running));
    Node* holder = Node::create();
    EXPECT_EQ(holder->structuralRefusal(running), nullptr);
    holder->addChild(running);
    EXPECT_EQ(running->getParent(), holder);
    // Balances the retain from the start of the test.
    running->release();
}

TEST_F(SceneTest, NoTreeGrowsDeeperThanTheDepthLimitWhicheverWayItIsBuilt) {
    const int limit = Node::kMaxTreeDepth;
    // A chain of limit + 1 nodes: its last node lies `limit` levels below the first.
    auto chain = [limit] {
        // Builds limit + 1 autoreleased nodes, each the child of the one before, so nodes[i] lies
        // i levels below nodes[0].
        std::vector<Node*> nodes{Node::create()};
        for (int i = 0; i < limit; ++i) {
            nodes.push_back(Node::create());
            nodes[i]->addChild(nodes.back());
        }
        return nodes;
    };
    LogCapture log;
    const std::vector<Node*> nodes = chain();
    // The last addChild put a node exactly limit levels down, and it was accepted without any log
    // line.
    EXPECT_EQ(nodes.back()->getParent(), nodes[limit - 1]) << "the limit itself is allowed";
    EXPECT_TRUE(log.lines().empty()) << log.all();

    // A second full-depth chain, used only as something to graft.
    const std::vector<Node*> other = chain();
    // Each row pushes some node past the limit: a leaf under nodes.back() would sit at limit + 1;
    // nodes.front() under a new root moves the whole chain down one level; other under nodes[limit
    // / 2] would put its last node at limit / 2 + 1 + limit.
    const struct {
        const char* what;
        Node* parent;
        Node* child;
    } rows[] = {
        {"a leaf under the deepest node", nodes.back(), Node::create()},
        {"the chain under a new root", Node::create(), nodes.front()},
        {"a chain under the middle of another", nodes[limit / 2], other.front()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture rowLog;
        EXPECT_NE(row.parent->structuralRefusal(row.child), nullptr);
        row.parent->addChild(row.child);
        EXPECT_EQ(row.child->getParent(), nullptr);
        // The matched text spells out 1024, so it has to follow any change to kMaxTreeDepth.
        EXPECT_EQ(rowLog.count("more than 1024 levels deep"), 1u) << rowLog.all();
    }

    // A scene with a chain down to the limit enters, draws and ends like any other.
    Node* deepest = other[1];
    // It is detached from other[0] first, because addChild refuses a node that already has a
    // parent.
    deepest->removeFromParent();
    Scene* scene = Scene::create();
    scene->addChild(deepest);
    ASSERT_EQ(deepest->getParent(), scene);
    Director::getInstance()->runWithScene(scene);
    th::runFrames(2);
    // The node at the allowed maximum depth was entered like any other.
    EXPECT_TRUE(other.back()->isRunning());
}

TEST_F(SceneTest, AutoreleasedObjectsDieAtTheEndOfTheFrame) {
    // Sets a flag owned by the test when it is destroyed.
    struct Probe : Ref {
        bool* dead;
        explicit Probe(bool* d) : dead(d) {}
        ~Probe() override { *dead = true; }
    };
    bool beforeDead = false, duringDead = false;
    (new Probe(&beforeDead))->autorelease();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // A delay of 0 fires on the next frame, so this Probe is autoreleased partway through the
    // frame being tested.
    scene->scheduleOnce([&](float) { (new Probe(&duringDead))->autorelease(); }, 0, "make");
    unsigned int frames = th::frames();
    th::stepFrame();
    // Both the Probe made before the frame and the one made during it die when the frame ends,
    // leaving the pool empty.
    EXPECT_TRUE(beforeDead);
    EXPECT_TRUE(duringDead);
    EXPECT_EQ(th::frames(), frames + 1);
    EXPECT_EQ(th::poolSize(), 0u);
}

TEST_F(SceneTest, TimersAndActionsOfANodeOffStageWaitUntilItEnters) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = Node::create();
    node->retain();  // frames drain the pool before the node is added
    int ticks = 0;
    // The node is not in a running scene yet, so its timer is kept but does not fire.
    node->schedule([&](float) { ++ticks; }, "tick");
    th::runFrames(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    th::runFrames(3);
    // Once added, the timer with interval 0 fires once per frame: three frames give three ticks.
    EXPECT_EQ(ticks, 3);
    node->removeFromParentAndCleanup(false);  // exit pauses, keeps the timer
    th::runFrames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(node->isScheduled("tick"));
    // Entering again resumes the kept timer, so one more frame adds exactly one tick.
    scene->addChild(node);
    th::stepFrame();
    EXPECT_EQ(ticks, 4);
    // Balances the retain made before the node was added.
    node->release();
}

TEST_F(SceneTest, ScriptUpdateHandlerRunsEachFrameAndIsReleasedWhenUnscheduled) {
    installScriptEngine();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Script handler 77 with interval 0 runs every frame; each run reaches executeSchedule with
    // that frame's dt.
    scene->scheduleUpdateWithPriorityLua(77, 0);
    th::runFrames(2, 0.5f);
    ASSERT_EQ(scheduleCalls.size(), 2u);
    EXPECT_EQ(scheduleCalls[0].first, 77);
    EXPECT_FLOAT_EQ(scheduleCalls[1].second, 0.5f);
    scene->unscheduleUpdate();
    // Unscheduling hands the handler id to the engine's removeScriptHandler.
    EXPECT_EQ(removedHandlers, std::vector<int>({77}));
    th::stepFrame();
    EXPECT_EQ(scheduleCalls.size(), 2u);

    Node* child = Node::create();
    scene->addChild(child);
    child->scheduleUpdateWithPriorityLua(78, 0);
    child->removeFromParent();  // cleanup ends the script update too
    EXPECT_EQ(removedHandlers, std::vector<int>({77, 78}));
    th::stepFrame();
    EXPECT_EQ(scheduleCalls.size(), 2u);
}

TEST_F(SceneTest, ChildrenSortByZThenArrivalAndAreFoundByNameTagAndPath) {
    Node* root = Node::create();
    Node* late = named("late");
    Node* front = named("front");
    Node* back = named("back");
    // Added out of z order; the sort puts -1 first, then 0, then 5.
    root->addChild(late, 0);
    root->addChild(front, 5);
    root->addChild(back, -1);
    Node* deep = named("late");
    // deep reuses the name "late" and takes tag 42, one level below root.
    front->addChild(deep, 0, 42);
    root->sortAllChildren();
    std::vector<std::string> order;
    for (Node* c : root->getChildren())
        order.push_back(c->getName());
    EXPECT_EQ(order, std::vector<std::string>({"back", "late", "front"}));
    EXPECT_EQ(root->getChildByName("front"), front);
    EXPECT_EQ(front->getChildByTag(42), deep);
    // getChildByTag looks at direct children only, so the tag on a grandchild is not found from
    // root.
    EXPECT_EQ(root->getChildByTag(42), nullptr);

    std::vector<Node*> found;
    // A plain name matches direct children only; the comma expression records the node and returns
    // false, which keeps the search going.
    root->enumerateChildren("late", [&](Node* n) { return found.push_back(n), false; });
    EXPECT_EQ(found, std::vector<Node*>({late}));
    found.clear();
    // The "//" prefix searches all descendants, so both nodes named "late" match.
    root->enumerateChildren("//late", [&](Node* n) { return found.push_back(n), false; });
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    // Returning true from the callback stops the search after its first match.
    root->enumerateChildren("//late", [&](Node* n) { return found.push_back(n), true; });
    EXPECT_EQ(found.size(), 1u);

    // A null child, a child that already has a parent, and an add that would make a cycle are all
    // refused.
    root->addChild(nullptr);
    root->addChild(late);  // already has a parent
    deep->addChild(root);  // would make a cycle
    EXPECT_EQ(root->getChildrenCount(), 3);
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(SceneTest, TransformsConvertBetweenNodeAndWorldSpace) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With size 10 and anchor 0.5 the anchor sits at (5, 5), the same as the position, so the
    // child's origin lands on the parent's origin and world (100, 50).
    child->setPosition(5, 5);
    Vec2 world = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(world.x, 100);
    EXPECT_FLOAT_EQ(world.y, 50);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    parent->setRotation(90);  // clockwise: the child's +x points down in the world
    // The point is relative to the anchor: child (6, 5), then parent (6, 5), scaled to (12, 10),
    // turned clockwise to (10, -12), and moved to (110, 38).
    Vec2 turned = child->convertToWorldSpaceAR(Vec2(1, 0));
    EXPECT_NEAR(turned.x, 100 + 2 * 5, 1e-3);
    EXPECT_NEAR(turned.y, 50 - 2 * 5 - 2, 1e-3);
}

TEST_F(SceneTest, ComponentsFollowTheirNode) {
    // Logs each life-cycle call, so the test can check their order.
    struct Recorder : Component {
        std::vector<std::string>* log;
        explicit Recorder(std::vector<std::string>* l) : log(l) { setName("rec"); }
        void onEnter() override { log->push_back("enter"); }
        void onExit() override { log->push_back("exit"); }
        void update(float) override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = Node::create();
    auto* rec = new Recorder(&log);
    EXPECT_TRUE(node->addComponent(rec));
    // rec is still used after this release, so the test relies on addComponent having retained it.
    rec->release();
    EXPECT_EQ(node->getComponent("rec"), rec);
    scene->addChild(node);
    th::stepFrame();
    node->removeFromParent();
    // The one frame while on stage gives exactly one update between enter and exit.
    EXPECT_EQ(log, std::vector<std::string>({"enter", "update", "exit"}));
}

TEST_F(SceneTest, MenuItemActivationRunsTheCallbackAndTellsTheScriptEngine) {
    installScriptEngine();
    int clicks = 0;
    // Counts only calls that pass a non-null sender.
    MenuItem* item = MenuItem::create([&](Ref* sender) { clicks += sender != nullptr; });
    item->activate();
    item->setEnabled(false);
    // A disabled item's activate runs neither the callback nor the script event, so exactly one of
    // each is seen.
    item->activate();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, kMenuClickedEvent);
    EXPECT_EQ(events[0].object, item);
}

TEST_F(SceneTest, DirectorMatrixStackNeverPopsItsBaseAndConvertsToGl) {
    Director* d = Director::getInstance();
    Mat4 m;
    Mat4::createTranslation(3, 4, 0, &m);
    d->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    d->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, m);
    EXPECT_EQ(d->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW).m[12], 3);
    d->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    d->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);  // base stays
    EXPECT_TRUE(d->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW).isIdentity());
    // Without a view the design area is 960 x 640.
    Vec2 gl = d->convertToGL(Vec2(10, 40));
    EXPECT_FLOAT_EQ(gl.x, 10);
    EXPECT_FLOAT_EQ(gl.y, 600);
    EXPECT_EQ(Layer::create()->getContentSize(), Size(960, 640));
}

TEST_F(SceneTest, DirectorMeasuresTheViewsDesignAreaAndEndsTheViewAfterTheFrame) {
    Director* d = Director::getInstance();
    auto* view = new GLView();
    view->setFrameSize(1280, 720);
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::EXACT_FIT);
    d->setOpenGLView(view);
    // Two references: the test's own from new, and the one the Director took in setOpenGLView.
    EXPECT_EQ(view->getReferenceCount(), 2u);
    EXPECT_EQ(d->getWinSize(), Size(1280, 720));
    // y flips within the 720 design height: 720 - 20 = 700.
    EXPECT_FLOAT_EQ(d->convertToGL(Vec2(0, 20)).y, 700);

    Scene* scene = Scene::create();
    d->runWithScene(scene);
    // end is requested from a timer inside the frame; the frame finishes, and then the view is
    // told to close.
    scene->scheduleOnce([d](float) { d->end(); }, 0, "quit");
    th::stepFrame();
    EXPECT_TRUE(d->isEnded());
    EXPECT_TRUE(view->windowShouldClose());
    unsigned int frames = th::frames();
    d->mainLoop();  // nothing runs after the end
    EXPECT_EQ(th::frames(), frames);
    // The view is cleared from the Director before the test drops its own reference.
    d->setOpenGLView(nullptr);
    view->release();
}

}  // namespace
