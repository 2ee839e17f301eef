// The engine's downloader against a local HTTP server: results, files left behind, the main-thread callback.
#include "PlatsvcHelpers.h"

#include "network/Downloader.h"

#include "TestHooks.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

using cocos2d::network::Downloader;
using cocos2d::network::DownloadTask;
using cocos2d::network::NetworkLimits;

namespace {

// Ending holds one callback as seen: the task identifier, success, the error and internal codes,
// and the thread it ran on.
struct Ending {
    std::string identifier;
    bool ok = false;
    int code = 0;
    int internal = 0;
    std::thread::id thread;
};

// Each test gets a downloader with a total time-out of 1.5 s, so stalled transfers end quickly.
// Both the success and the error callback append to endings.
class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << "the local HTTP server did not start";
        NetworkLimits limits;
        limits.totalTimeout = std::chrono::milliseconds(1500);
        downloader = std::make_unique<Downloader>(limits);
        downloader->onFileTaskSuccess = [this](const DownloadTask& task) {
            endings.push_back({task.identifier, true, 0, 0, std::this_thread::get_id()});
        };
        downloader->onTaskError = [this](const DownloadTask& task, int code, int internal,
                                         const std::string&) {
            endings.push_back({task.identifier, false, code, internal, std::this_thread::get_id()});
        };
    }

    // Returns what pumpUntil returns, so an ASSERT on it fails when the count is not reached.
    bool waitForEndings(size_t count) {
        return pumpUntil([&] { return endings.size() >= count; });
    }

    // Members are destroyed in reverse order, so the downloader goes before the folder and the
    // server.
    LocalServer server{LocalServer::Kind::Http};
    ScratchFolder folder{"downloads"};
    std::unique_ptr<Downloader> downloader;
    std::vector<Ending> endings;
};

TEST_F(DownloaderTest, ASuccessfulDownloadLandsWholeAndEndsOnceOnTheMainThread) {
    std::string target = folder / "new/sub/a.bin";  // folders are made on the way
    downloader->createDownloadFileTask(server.url("/file/one"), target, "7");
    // This is checked straight after the call: the callback never runs inside
    // createDownloadFileTask.
    EXPECT_TRUE(endings.empty()) << "never inside the starting call";
    ASSERT_TRUE(waitForEndings(1));
    // Extra frames after the first ending would reveal a second, duplicate ending.
    cocos2d::testhooks::runFrames(3);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_TRUE(endings[0].ok);
    EXPECT_EQ(endings[0].identifier, "7");
    EXPECT_EQ(endings[0].thread, std::this_thread::get_id());
    EXPECT_EQ(readFile(target), "payload:one");
    // Nothing is left under the temporary name once the download succeeds.
    EXPECT_FALSE(platsvc::exists(target + Downloader::kTemporarySuffix));
}

TEST_F(DownloaderTest, FailuresLeaveNoFileBehind) {
    struct Case {
        const char* url;  // relative to the server, or a whole URL
        int code;
        // For "/missing", the internal code expected is the HTTP status 404.
        int internal;  // 0: not checked
    } cases[] = {
        {"/missing", DownloadTask::ERROR_IMPL_INTERNAL, 404},
        {"/stall-body", DownloadTask::ERROR_IMPL_INTERNAL, 0},  // bounded by the total time-out
        {"/to-file", DownloadTask::ERROR_IMPL_INTERNAL, 0},     // redirect to a file: URL refused
        {"file:///etc/hostname", DownloadTask::ERROR_INVALID_PARAMS, 0},
        {"ftp://127.0.0.1/x", DownloadTask::ERROR_INVALID_PARAMS, 0},
    };
    std::vector<std::string> targets;
    for (const Case& c : cases) {
        // A leading slash means a path on the local server; anything else is used as a whole URL.
        std::string url = c.url[0] == '/' ? server.url(c.url) : c.url;
        targets.push_back(folder / ("t" + std::to_string(targets.size())));
        // The size is taken after the push, so targets t0 to t4 carry identifiers 1 to 5.
        downloader->createDownloadFileTask(url, targets.back(), std::to_string(targets.size()));
    }
    ASSERT_TRUE(waitForEndings(targets.size()));
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(endings[i].identifier, std::to_string(i + 1)) << "tasks end in the order they were made";
        EXPECT_FALSE(endings[i].ok);
        EXPECT_EQ(endings[i].code, cases[i].code);
        if (cases[i].internal) {
            EXPECT_EQ(endings[i].internal, cases[i].internal);
        }
        EXPECT_FALSE(platsvc::exists(targets[i]));
        EXPECT_FALSE(platsvc::exists(targets[i] + Downloader::kTemporarySuffix));
    }
}

TEST_F(DownloaderTest, NoCallbackArrivesAfterTheDownloaderIsGone) {
    // The fixture's callbacks capture the fixture, which outlives the reset. Any late callback
    // would therefore show up in endings.
    downloader->createDownloadFileTask(server.url("/slow/x"), folder / "gone1", "1");
    downloader->createDownloadFileTask(server.url("/stall-body"), folder / "gone2", "2");
    downloader.reset();  // returns although a transfer is running
    cocos2d::testhooks::runFrames(30);
    EXPECT_TRUE(endings.empty());
}

TEST_F(DownloaderTest, ProgressRisesOnTheMainThreadAndEndsWithTheWholeBeforeTheSuccess) {
    struct Report {
        std::int64_t delta, received, expected;
        bool afterEnd;
        std::thread::id thread;
    };
    std::vector<Report> reports;
    downloader->onTaskProgress = [&](const DownloadTask&, std::int64_t delta, std::int64_t received,
                                     std::int64_t expected) {
        // afterEnd records whether the success callback had already run when this progress report
        // arrived.
        reports.push_back({delta, received, expected, !endings.empty(), std::this_thread::get_id()});
    };
    const std::int64_t size = 1000000;
    downloader->createDownloadFileTask(server.url("/big?n=" + std::to_string(size)), folder / "big", "1");
    ASSERT_TRUE(waitForEndings(1));
    ASSERT_TRUE(endings[0].ok);
    ASSERT_FALSE(reports.empty());
    std::int64_t sum = 0, last = 0;
    for (const Report& r : reports) {
        EXPECT_GT(r.received, last) << "each report brings more";
        EXPECT_EQ(r.expected, size);
        EXPECT_FALSE(r.afterEnd);
        EXPECT_EQ(r.thread, std::this_thread::get_id());
        sum += r.delta;
        last = r.received;
    }
    EXPECT_EQ(last, size);
    EXPECT_EQ(sum, size) << "the deltas add up to what arrived";
    // For 1,000,000 bytes, one report per whole percent allows at most 100 reports.
    EXPECT_LE(reports.size(), 100u) << "one report per whole percent at most";
}

TEST_F(DownloaderTest, AStalledBodyEndsAtTheStallBoundBeforeTheTotalOne) {
    NetworkLimits limits;
    // The total bound is far beyond the wait below, so only the 1 s stall bound can end the
    // transfer.
    limits.totalTimeout = std::chrono::minutes(5);
    limits.stallTimeout = std::chrono::seconds(1);
    Downloader stalling(limits);
    int internal = 0;
    bool done = false;
    stalling.onTaskError = [&](const DownloadTask&, int, int code, const std::string&) {
        internal = code;
        done = true;
    };
    stalling.createDownloadFileTask(server.url("/stall-body"), folder / "stalled", "1");
    // The server would end the body itself after 30 s, as a short (partial) transfer.
    ASSERT_TRUE(pumpUntil([&] { return done; }, 60));
    // CURLE_OPERATION_TIMEDOUT shows a time-out ended it, not the server closing the body early.
    EXPECT_EQ(internal, CURLE_OPERATION_TIMEDOUT);
}

TEST_F(DownloaderTest, ABodyOverTheSizeCapFails) {
    NetworkLimits tiny;
    // A 4-byte cap, which the body at /file/too-long is expected to exceed.
    tiny.maxBodyBytes = 4;
    Downloader small(tiny);
    bool failed = false, done = false;
    small.onFileTaskSuccess = [&](const DownloadTask&) { done = true; };
    // Both callbacks set done, so the wait ends either way; only failed tells the two apart.
    small.onTaskError = [&](const DownloadTask&, int, int, const std::string&) { failed = done = true; };
    small.createDownloadFileTask(server.url("/file/too-long"), folder / "capped", "1");
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_TRUE(failed);
    // A body rejected for its size leaves no file at the target.
    EXPECT_FALSE(platsvc::exists(folder / "capped"));
}

}  // namespace
