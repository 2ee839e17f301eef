// Tasks: output and result code arrive and the end event fires once; a stopped task; a child that writes
// more than a pipe holds; a program that does not exist; the service's name keeping; the argument words.
#include "CommandWords.h"
#include "PlayerTask.h"
#include "PlayerTestSupport.h"
#include "ShellLimits.h"

#include "base/AutoreleasePool.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>
#include <fstream>
#include <map>

using player::PlayerTask;
using player::PlayerTaskServiceWin;

namespace {

// Counts the end events of each task name.
class EndEvents {
public:
    explicit EndEvents(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            _listeners.push_back(
                cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                    name, [this, name](cocos2d::EventCustom*) { ++_counts[name]; }));
    }
    ~EndEvents() {
        for (auto* listener : _listeners)
            cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    int count(const std::string& name) { return _counts[name]; }

private:
    std::vector<cocos2d::EventListenerCustom*> _listeners;
    std::map<std::string, int> _counts;
};

// True when the text is whole UTF-8 characters.
bool wholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        if (i + length > text.size()) return false;
        i += length;
    }
    return true;
}

// The process is gone or a zombie that nobody of ours holds (it was reparented).
bool processEnded(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    stat >> pidField >> name >> state;
    return state == "Z";
}

class TaskServiceTest : public ::testing::Test {
protected:
    void TearDown() override { cocos2d::PoolManager::getInstance()->drain(); }
    PlayerTaskServiceWin tasks{0};
};

TEST_F(TaskServiceTest, OutputAndResultCodeArriveAndTheEndIsAnnouncedOnce) {
    const struct {
        const char* name;
        const char* executable;
        const char* arguments;
        std::string output;
        int result;
    } cases[] = {
        {"both-streams", "sh", "-c 'printf \"out\\n\"; printf \"err\\n\" >&2; exit 7'", "out\nerr\n", 7},
        // The arguments are words, never a shell's input: nothing is expanded or run.
        {"no-expansion", "printf", "'%s|' \"a b\" '$HOME' * `id` \"中文\"", "a b|$HOME|*|`id`|中文|", 0},
        {"signalled", "sh", "-c 'kill -TERM $$'", "", 128 + SIGTERM},
    };
    EndEvents ends({"both-streams", "no-expansion", "signalled"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerTask* task = tasks.createTask(c.name, c.executable, c.arguments);
        ASSERT_TRUE(task->isIdle());
        ASSERT_TRUE(task->run());
        EXPECT_TRUE(task->isRunning());
        EXPECT_FALSE(task->run()) << "a running task does not start again";
        ASSERT_TRUE(playertest::stepFramesUntil([task] { return task->isCompleted(); }));
        EXPECT_EQ(task->getOutput(), c.output);
        EXPECT_EQ(task->getResultCode(), c.result);
        EXPECT_GT(task->getLifetime(), 0.0f);
        // More frames announce nothing more.
        for (int i = 0; i < 5; ++i)
            cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
        EXPECT_EQ(ends.count(c.name), 1);
        EXPECT_FALSE(task->run()) << "a completed task does not start again";
    }
}

TEST_F(TaskServiceTest, AStoppedTaskEndsWithEverythingItStarted) {
    EndEvents ends({"sleeper"});
    // The shell starts a sleep of its own and says its process id.
    PlayerTask* task = tasks.createTask("sleeper", "sh", "-c 'sleep 60 & echo $!; wait'");
    ASSERT_TRUE(task->run());
    ASSERT_TRUE(
        playertest::stepFramesUntil([task] { return task->getOutput().find('\n') != std::string::npos; }));
    const pid_t sleeper = std::stoi(task->getOutput());
    task->stop();
    EXPECT_TRUE(task->isCompleted());
    EXPECT_EQ(task->getResultCode(), kTaskStoppedCode);
    EXPECT_EQ(ends.count("sleeper"), 1);
    EXPECT_TRUE(playertest::stepFramesUntil([sleeper] { return processEnded(sleeper); }));
    // Stopping it again announces its end again; removing a completed task announces nothing.
    task->stop();
    EXPECT_EQ(ends.count("sleeper"), 2);
    EXPECT_EQ(task->getResultCode(), kTaskStoppedCode);
    tasks.removeTask("sleeper");
    EXPECT_EQ(ends.count("sleeper"), 2);
    EXPECT_EQ(tasks.getTask("sleeper"), nullptr);
}

TEST_F(TaskServiceTest, StoppingATaskThatIsNotRunningCompletesItAndAnnouncesItsEnd) {
    EndEvents ends({"never-run", "ended", "self-stopping"});
    // An idle task: completed without ever running, its result code untouched.
    PlayerTask* idle = tasks.createTask("never-run", "true", "");
    idle->stop();
    EXPECT_TRUE(idle->isCompleted());
    EXPECT_EQ(idle->getResultCode(), 0);
    EXPECT_EQ(ends.count("never-run"), 1);
    EXPECT_FALSE(idle->run());

    // A task that ended by itself keeps its result code.
    PlayerTask* ended = tasks.createTask("ended", "sh", "-c 'exit 5'");
    ASSERT_TRUE(ended->run());
    ASSERT_TRUE(playertest::stepFramesUntil([ended] { return ended->isCompleted(); }));
    ended->stop();
    EXPECT_EQ(ended->getResultCode(), 5);
    EXPECT_EQ(ends.count("ended"), 2);

    // A listener that stops the task it hears about hears its end once per stop, not for ever.
    PlayerTask* selfStopping = tasks.createTask("self-stopping", "true", "");
    auto* listener = cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "self-stopping", [selfStopping](cocos2d::EventCustom*) { selfStopping->stop(); });
    selfStopping->stop();
    EXPECT_EQ(ends.count("self-stopping"), 1);
    cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);

    // A new task under an ended one's name lets the old one go without a word.
    tasks.createTask("ended", "true", "");
    EXPECT_EQ(ends.count("ended"), 2);
}

TEST_F(TaskServiceTest, OutputPastTheCapIsReadAndDroppedSoTheChildEnds) {
    const struct {
        const char* name;
        const char* arguments;
        std::string line;
        size_t kept;
    } cases[] = {
        // Far more than a pipe holds (64 KiB).
        {"ascii", "-c 'yes abcdefg | head -c 400000; exit 3'", "abcdefg\n", kTaskOutputMax},
        // Seven bytes a line: the cap falls inside a character, which is not kept in part.
        {"chinese", "-c 'yes 中文 | head -c 400000; exit 3'", "中文\n", kTaskOutputMax - 1},
        // Five bytes a line: the cap falls just after a whole character, which is kept.
        {"chinese ending at the cap", "-c 'yes a中 | head -c 400000; exit 3'", "a中\n", kTaskOutputMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerTask* task = tasks.createTask(c.name, "sh", c.arguments);
        ASSERT_TRUE(task->run());
        ASSERT_TRUE(playertest::stepFramesUntil([task] { return task->isCompleted(); }));
        EXPECT_EQ(task->getResultCode(), 3);
        const std::string& output = task->getOutput();
        EXPECT_EQ(output.size(), c.kept);
        EXPECT_TRUE(wholeUtf8(output));
        std::string expected;
        while (expected.size() < output.size())
            expected += c.line;
        EXPECT_EQ(output, expected.substr(0, output.size()));
    }
}

TEST_F(TaskServiceTest, OutputWrittenJustBeforeTheEndIsAllKept) {
    ScratchFolder scratch;
    const std::string marker = scratch.path() + "written";
    PlayerTask* task =
        tasks.createTask("last-words", "sh", "-c 'printf \"%05000d\" 0; : > \"$1\"' sh '" + marker + "'");
    ASSERT_TRUE(task->run());
    // No frame runs before the child has written everything and is ending.
    waitUntil([&] { return ::access(marker.c_str(), F_OK) == 0; },
              std::chrono::duration<double>(playertest::kWaitLimit).count());
    ASSERT_TRUE(playertest::stepFramesUntil([task] { return task->isCompleted(); }));
    EXPECT_EQ(task->getOutput(), std::string(5000, '0'));
    EXPECT_EQ(task->getResultCode(), 0);
}

TEST_F(TaskServiceTest, ARunningTaskIsStillReadAfterTheScriptsRestart) {
    PlayerTask* task = tasks.createTask("through-restart", "sh", "-c 'yes | head -c 200000; exit 4'");
    ASSERT_TRUE(task->run());
    // What a restart of the scripts does to the schedules.
    cocos2d::Director::getInstance()->getScheduler()->unscheduleAllWithMinPriority(
        cocos2d::Scheduler::PRIORITY_NON_SYSTEM_MIN);
    ASSERT_TRUE(playertest::stepFramesUntil([task] { return task->isCompleted(); }));
    EXPECT_EQ(task->getResultCode(), 4);
}

TEST_F(TaskServiceTest, AProgramThatCannotStartEndsTheTaskAtOnceAndSaysWhy) {
    const struct {
        const char* name;
        const char* executable;
        const char* arguments;
        const char* logged;
    } cases[] = {
        {"missing", "/nonexistent/program-of-nobody", "", "No such file or directory"},
        {"missing-on-path", "program-of-nobody-9f3", "a b", "program-of-nobody-9f3"},
        {"unclosed", "printf", "'unclosed", "single quote is not closed"},
    };
    EndEvents ends({"missing", "missing-on-path", "unclosed"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        PlayerTask* task = tasks.createTask(c.name, c.executable, c.arguments);
        EXPECT_FALSE(task->run());
        EXPECT_TRUE(task->isCompleted());
        EXPECT_EQ(task->getResultCode(), kTaskNotStartedCode);
        EXPECT_EQ(ends.count(c.name), 1);
        EXPECT_EQ(log.containing(c.logged).size(), 1u);
    }
}

TEST_F(TaskServiceTest, ANewTaskUnderARunningOnesNameStopsItFirst) {
    EndEvents ends({"job"});
    PlayerTask* first = tasks.createTask("job", "sleep", "60");
    first->retain();
    ASSERT_TRUE(first->run());
    PlayerTask* second = tasks.createTask("job", "true", "");
    EXPECT_TRUE(first->isCompleted());
    EXPECT_EQ(first->getResultCode(), kTaskStoppedCode);
    EXPECT_EQ(ends.count("job"), 1);
    EXPECT_EQ(tasks.getTask("job"), second);
    EXPECT_TRUE(second->isIdle());
    first->release();

    // Removing a running task stops it too.
    ASSERT_TRUE(second->run());
    second->retain();
    tasks.removeTask("job");
    EXPECT_TRUE(second->isCompleted());
    EXPECT_EQ(ends.count("job"), 2);
    second->release();
}

TEST_F(TaskServiceTest, AListenerMayRemoveTheTaskThatEnded) {
    PlayerTask* task = tasks.createTask("self-removing", "true", "");
    auto* listener = cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "self-removing", [this](cocos2d::EventCustom*) { tasks.removeTask("self-removing"); });
    ASSERT_TRUE(task->run());
    cocos2d::PoolManager::getInstance()->drain();  // only the service holds it now
    ASSERT_TRUE(playertest::stepFramesUntil([this] { return tasks.getTask("self-removing") == nullptr; }));
    cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST(CommandWordsTest, ArgumentsSplitByTheShellsQuotingWithoutExpansion) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"  a\tb \n c  ", {"a", "b", "c"}},
        {"'a b' \"c d\" e\\ f", {"a b", "c d", "e f"}},
        {"'' \"\" x", {"", "", "x"}},
        {"\"a \\\"q\\\" \\\\ \\$x \\n\"", {"a \"q\" \\ $x \\n"}},
        {"'no \\escape \"here\"'", {"no \\escape \"here\""}},
        {"$HOME ~ *.lua `id` $(id) a;b|c&d", {"$HOME", "~", "*.lua", "`id`", "$(id)", "a;b|c&d"}},
        {"glued'single'\"double\"end", {"gluedsingledoubleend"}},
        {"line\\\ncontinued \"in\\\nquotes\"", {"linecontinued", "inquotes"}},
        {"中文 '引号 词'", {"中文", "引号 词"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(splitCommandWords(c.text, words, error)) << c.text << ": " << error;
        EXPECT_EQ(words, c.words) << c.text;
    }
    for (const char* bad : {"'open", "\"open", "ends\\", "\"a\\\""}) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(splitCommandWords(bad, words, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
