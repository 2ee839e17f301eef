// Actions: sequences and delays in frames, call-func script events, actions that remove their own node.
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "scene_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;
namespace th = cocos2d::testhooks;

namespace {

// Each test gets a fresh running scene, so nodes added to it are running and their actions advance
// with each stepped frame.
class ActionTest : public scenetest::EngineFixture {
protected:
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
};

TEST_F(ActionTest, SequenceRunsItsStepsInOrderAfterTheirDelays) {
    std::vector<std::string> trace;
    Node* node = Node::create();
    scene->addChild(node);
    Vector<FiniteTimeAction*> steps;
    // The instant steps push into trace, so its contents show which steps have run so far.
    steps.pushBack(CallFunc::create([&] { trace.push_back("a"); }));
    steps.pushBack(DelayTime::create(0.5f));
    steps.pushBack(CallFuncN::create([&](Node* n) { trace.push_back(n == node ? "b" : "?"); }));
    node->runAction(Sequence::create(steps));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // After 0.25 s only the instant first step has run; the 0.5 s delay is still going.
    th::stepFrame(0.25f);
    EXPECT_EQ(trace, std::vector<std::string>({"a"}));
    th::stepFrame(0.25f);
    // At 0.75 s in total the delay is over, so b has run and the finished sequence is no longer
    // counted as running.
    th::stepFrame(0.25f);
    EXPECT_EQ(trace, std::vector<std::string>({"a", "b"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // An empty step list yields no sequence: create returns nullptr.
    EXPECT_EQ(Sequence::create(Vector<FiniteTimeAction*>()), nullptr);
}

TEST_F(ActionTest, ScaleAndFadeReachTheirTargetValues) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(
        Spawn::createWithTwoActions(EaseBackOut::create(ScaleTo::create(0.5f, 3.0f)), FadeOut::create(1)));
    // Six frames of 0.25 s make 1.5 s, past both the 0.5 s ease and the 1 s fade, so the scale
    // ends exactly at 3 and opacity at 0.
    th::runFrames(6, 0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, CallFuncWithoutNativeCallableSendsAScriptEventWithItsTarget) {
    installScriptEngine();
    Node* node = Node::create();
    scene->addChild(node);
    // A default-constructed CallFuncN has no native callable, so running it sends a call-func
    // event to the script engine, whose recorded object is the node it ran on.
    auto* action = new CallFuncN();  // what a script binding makes
    action->autorelease();
    node->runAction(action);
    th::stepFrame();
    std::vector<scenetest::RecordedEvent> calls;
    for (auto& e : events)
        if (e.kind == kCallFuncEvent) calls.push_back(e);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].object, node);
}

TEST_F(ActionTest, ActionsThatRemoveTheirOwnNodeLeaveNothingBehind) {
    int after = 0;
    Node* node = Node::create();
    scene->addChild(node);
    Vector<FiniteTimeAction*> steps;
    // This step removes the node partway through its own sequence; the test allows the following
    // step to run at most once, but nothing may be left running or attached.
    steps.pushBack(CallFuncN::create([](Node* n) { n->removeFromParent(); }));
    steps.pushBack(CallFunc::create([&] { ++after; }));
    node->runAction(Sequence::create(steps));
    Node* other = Node::create();
    scene->addChild(other);
    // After 0.1 s RemoveSelf takes other out of the scene as the last step of its own sequence.
    other->runAction(Sequence::createWithTwoActions(DelayTime::create(0.1f), RemoveSelf::create()));
    th::runFrames(20, 0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_EQ(th::runningActions(), 0u);
    EXPECT_LE(after, 1);
}

TEST_F(ActionTest, RepeatForeverKeepsRunningUntilStopped) {
    int calls = 0;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(
        Sequence::createWithTwoActions(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
    // Nine frames of 0.25 s make 2.25 s, enough for at least three 0.5 s cycles of delay then
    // call.
    th::runFrames(9, 0.25f);
    EXPECT_GE(calls, 3);
    node->stopAllActions();
    int stopped = calls;
    // After stopAllActions, four more frames bring no further calls.
    th::runFrames(4, 0.25f);
    EXPECT_EQ(calls, stopped);
}

}  // namespace
