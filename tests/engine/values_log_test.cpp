// log(): one line per call, cut at 16 KiB on a character boundary, captured whole from many threads.
#include "base/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {
// Sends every log line into lines under the mutex, since log may be called from several threads at
// once.
class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        detail::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    // Clears the sink so the lambda, which captures this fixture, is not called once the fixture
    // is gone.
    void TearDown() override { detail::setLogSink(nullptr); }
    std::mutex mutex;
    std::vector<std::string> lines;
};
}  // namespace

TEST_F(LogCapture, FormatsOneLinePerCall) {
    log("value %d of %s", 5, "ten");
    log("%s", "second");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "value 5 of ten");
    EXPECT_EQ(lines[1], "second");
}

TEST_F(LogCapture, LongLinesAreCutOnACharacterBoundary) {
    // kMaxLogLength + 100 ASCII bytes; the line is cut to exactly kMaxLogLength.
    std::string ascii(kMaxLogLength + 100, 'a');
    log("%s", ascii.c_str());
    // Two bytes short of the limit, then a three-byte character that would straddle it.
    std::string straddling = std::string(kMaxLogLength - 2, 'b') + "\xE4\xB8\xAD" + "tail";
    log("%s", straddling.c_str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), kMaxLogLength);
    // The three-byte character is dropped whole instead of being split, so the line stops at
    // kMaxLogLength − 2 bytes.
    EXPECT_EQ(lines[1], std::string(kMaxLogLength - 2, 'b'));
}

TEST_F(LogCapture, LinesFromManyThreadsArriveWhole) {
    const int threads = 4, perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                log("thread %d line %d end", t, i);
        });
    for (auto& w : workers)
        w.join();
    // 4 × 200 = 800 calls must give 800 lines.
    ASSERT_EQ(lines.size(), static_cast<size_t>(threads * perThread));
    for (const std::string& line : lines) {
        // Each line starts with "thread " and ends with " end", so no two calls' text was mixed in
        // one line.
        EXPECT_EQ(line.rfind("thread ", 0), 0u);
        EXPECT_EQ(line.substr(line.size() - 4), " end");
    }
}

TEST_F(LogCapture, LoggingFromTheSinkDoesNotDeadlock) {
    // Replaces the fixture's sink without the lock; only this thread logs here.
    detail::setLogSink([this](const std::string& line) {
        lines.push_back(line);
        if (line == "outer") log("inner");  // goes to stderr only
    });
    log("outer");
    // The nested call never reaches the sink, so only "outer" is recorded.
    EXPECT_EQ(lines, (std::vector<std::string>{"outer"}));
}
