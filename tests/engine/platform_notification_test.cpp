// The notification centre: order, sender filter, changes during a post, dying targets, script observers.
#include "base/NotificationCenter.h"
#include "base/ScriptSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Probe callbacks and CountingEngine both append to this one list, so native and script calls show
// up in a single order. SetUp clears it before each test.
std::vector<std::string> g_calls;

// `action` runs inside the notification callback, which lets a test change the centre, or release
// an observer, in the middle of a post.
class Probe : public Ref {
public:
    explicit Probe(std::string tag) : tag(std::move(tag)) {}
    void onNote(Ref* sender) {
        g_calls.push_back(tag);
        if (action) action(sender);
    }
    std::string tag;
    std::function<void(Ref*)> action;
};

class CountingEngine : public ScriptEngineProtocol {
public:
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int sendEvent(ScriptEvent*) override { return 0; }
    bool handleAssert(const char*) override { return false; }
    bool parseConfig(ConfigType, const std::string&) override { return false; }
    // The engine records the notification name together with the handler the centre reports for
    // that name, which shows that the script handler is still registered while its call is made.
    int executeNotificationEvent(__NotificationCenter* center, const char* name) override {
        g_calls.push_back("script:" + std::string(name) + ":" +
                          std::to_string(center->getObserverHandlerByName(name)));
        return 0;
    }
};

// The centre is a process-wide singleton, so observers added here must be removed in TearDown or
// they would still receive notifications in later tests.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        center = __NotificationCenter::getInstance();
    }
    void TearDown() override {
        for (Probe* p : probes) {
            // Observers are removed from the centre before the probe is released, so the centre is
            // not left holding a dead target.
            center->removeAllObservers(p);
            p->release();
        }
        // This removes the script engine, so later tests do not send script notifications through
        // CountingEngine.
        ScriptEngineManager::getInstance()->removeScriptEngine();
    }
    Probe* probe(const std::string& tag) {
        probes.push_back(new Probe(tag));
        return probes.back();
    }
    // A null sender registers the observer for posts from any sender.
    void observe(Probe* p, const std::string& name, Ref* sender = nullptr) {
        center->addObserver(p, callfuncO_selector(Probe::onNote), name, sender);
    }

    __NotificationCenter* center = nullptr;
    std::vector<Probe*> probes;
};

TEST_F(NotificationCenterTest, ObserversRunInRegistrationOrderAndHonourTheSender) {
    Probe *a = probe("a"), *b = probe("b"), *c = probe("c"), *senderOnly = probe("s");
    Probe* sender = probe("sender");
    observe(a, "N");
    observe(senderOnly, "N", sender);
    observe(b, "N");
    observe(c, "other");
    observe(a, "N");  // a second identical registration is ignored

    center->postNotification("N");
    // senderOnly is skipped because this post has no sender, and c is skipped because it observes
    // "other".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
    g_calls.clear();
    // Posting with the matching sender also reaches senderOnly, in its place in registration
    // order.
    center->postNotification("N", sender);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "s", "b"}));

    g_calls.clear();
    center->removeObserver(a, "N");
    center->postNotification("N");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ChangesDuringAPostApplyAtOnceForRemovalAndNextPostForAdditions) {
    Probe *first = probe("first"), *second = probe("second"), *third = probe("third"), *late = probe("late");
    observe(first, "N");
    observe(second, "N");
    observe(third, "N");
    first->action = [&](Ref*) {
        center->removeObserver(second, "N");
        observe(late, "N");
        center->postNotification("inner");
    };
    Probe* inner = probe("inner");
    observe(inner, "inner");

    center->postNotification("N");
    // "second" is removed during the post and is skipped at once. The nested "inner" post runs to
    // the end inside first's callback, before "third". "late" is not called in the post during
    // which it was added.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "inner", "third"}));

    g_calls.clear();
    first->action = nullptr;
    center->postNotification("N");
    // On the next post the removal still holds, and "late" runs after the earlier observers.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "third", "late"}));
}

TEST_F(NotificationCenterTest, AnObserverThatDiesIsDroppedEvenInsideAPost) {
    Probe* killer = probe("killer");
    // The victim is created directly rather than through probe(), so TearDown does not release it
    // a second time.
    auto* victim = new Probe("victim");
    observe(killer, "N");
    observe(victim, "N");
    killer->action = [&](Ref*) {
        // Releasing the test's only reference mid-post ends the victim; the expected calls show
        // that it is then not called.
        if (victim) victim->release();
        victim = nullptr;
    };
    center->postNotification("N");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"killer"}));
}

TEST_F(NotificationCenterTest, ScriptObserversGoThroughTheScriptEngine) {
    ScriptEngineManager::getInstance()->setScriptEngine(new CountingEngine());
    Probe *owner = probe("owner"), *native = probe("native");
    // 0 means no script observer is registered for the name.
    EXPECT_EQ(center->getObserverHandlerByName("S"), 0);
    center->registerScriptObserver(owner, 17, "S");
    observe(native, "S");

    center->postNotification("S");
    // The script observer was registered first, so it runs first, through the engine's
    // executeNotificationEvent, with its handler 17.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"script:S:17", "native"}));

    center->unregisterScriptObserver(owner, "S");
    EXPECT_EQ(center->getObserverHandlerByName("S"), 0);
    g_calls.clear();
    center->postNotification("S");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"native"}));
}

}  // namespace
