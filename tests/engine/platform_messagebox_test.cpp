// MessageBox: a notice from any thread is shown on the main thread and logged as "title: msg".
#include "LogCapture.h"
#include "MessageBoxRecorder.h"
#include "TestHooks.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

TEST(MessageBox, ANoticeFromAnyThreadIsLoggedAndRecordedOnTheMainThread) {
    testhooks::MessageBoxRecorder recorder;
    LogCapture log;

    // The worker has been joined before the checks below, so a notice it raised must be held in a
    // queue until the main thread takes it.
    std::thread([] { MessageBox("from a worker", "Title"); }).join();
    // Null title and message are shown and logged as empty strings.
    MessageBox(nullptr, nullptr);
    EXPECT_TRUE(recorder.take().empty()) << "shown before the main thread's next frame";
    EXPECT_TRUE(log.lines().empty());

    // Stepping a frame runs the main thread's work: queued notices are shown and logged in the
    // order they were raised.
    testhooks::stepFrame();
    const std::vector<std::string> logged = log.lines();
    auto shown = recorder.take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Title");
    EXPECT_EQ(shown[0].message, "from a worker");
    EXPECT_EQ(shown[1].title, "");
    EXPECT_EQ(shown[1].message, "");
    // Each notice is logged as "title: msg", so an empty title and an empty message log as ": ".
    EXPECT_EQ(logged, (std::vector<std::string>{"Title: from a worker", ": "}));
    EXPECT_TRUE(recorder.take().empty()) << "taking empties the record";
}

}  // namespace
