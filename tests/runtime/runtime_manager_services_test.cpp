// The runtime manager's unstarted paths: launching the entry file, the remote services from start to
// shutdown, and usage events that reach a local endpoint only when one is configured.
#include "RuntimeTestSupport.h"

#include "ConfigJsonReader.h"
#include "ConnectWaitLayer.h"
#include "FileUploadServer.h"
#include "PythonPeer.h"
#include "RuntimeManager.h"

#include "2d/Scene.h"
#include "base/Console.h"
#include "base/Director.h"
#include "base/EngineVersion.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"

#include "TestHooks.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using cocos2d::Director;
using cocos2d::FileUtils;

const char kLayout[] = R"({"class":"Layer","name":"root","children":[{"class":"Sprite","name":"logo"}]})";

// Each test starts from a scratch project holding main.csb and a 960×640 view on the Director.
// TearDown puts back the shared state of the RuntimeManager, ConfigJsonReader and FileUtils
// singletons so that no test sees another's settings.
class RuntimeServicesTest : public ::testing::Test {
protected:
    // Initialising the function-local static through a comma expression calls curl_global_init
    // once per process, however often the suite is set up.
    static void SetUpTestSuite() {
        // As the program does at start, before any transfer thread.
        static const bool curlReady = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
        (void)curlReady;
    }

    void SetUp() override {
        project = makeScratchFolder("project");
        writeFile(project + "main.csb", kLayout);
        // The Director retains the view, so releasing the fixture's reference right after leaves
        // the Director as its owner; `view` stays valid until TearDown detaches it.
        view = new cocos2d::GLView();
        view->setFrameSize(960, 640);
        Director::getInstance()->setOpenGLView(view);
        view->release();
        // Saved because launch appends folders to the search paths; TearDown restores this list.
        searchPathsBefore = FileUtils::getInstance()->getSearchPaths();
    }

    void TearDown() override {
        RuntimeManager* manager = RuntimeManager::getInstance();
        // An empty reporting configuration plus disabled reporting keeps a later test from sending
        // events to this test's endpoint.
        manager->setUsageReporting(RuntimeManager::UsageReporting());
        manager->setUsageReportingEnabled(0);
        manager->applyLaunchSettings(LaunchSettings());
        ConfigJsonReader::purge();
        FileUtils::getInstance()->setSearchPaths(searchPathsBefore);
        // The Director is reset while the view is still attached and detached only after that,
        // which is the reverse of SetUp.
        cocos2d::testhooks::resetDirector();
        Director::getInstance()->setOpenGLView(nullptr);
    }

    // The entry's extension decides the runtime: "main.csb" selects one, while "src/main.lua"
    // selects none in these tests.
    LaunchSettings settingsFor(const std::string& entry) {
        LaunchSettings settings;
        settings.setProjectFolder(project);
        settings.setScriptFile(project + entry);
        return settings;
    }

    std::string project;
    cocos2d::GLView* view = nullptr;
    std::vector<std::string> searchPathsBefore;
};

cocos2d::Node* shownLayout() {
    cocos2d::Scene* scene = Director::getInstance()->getRunningScene();
    // Null when no scene runs, or when the running scene has no child named "root", the name of
    // kLayout's top node.
    return scene ? scene->getChildByName("root") : nullptr;
}

TEST_F(RuntimeServicesTest, LaunchAddsTheProjectFoldersAndRunsTheEntryInTheConfiguredOrientation) {
    // The config declares a 960×640 frame that is not landscape, which is what makes launch swap
    // the two sides.
    writeFile(project + "config.json", R"({"init_cfg":{"width":960,"height":640,"isLandscape":false}})");
    ConfigJsonReader::getInstance()->load(project + "config.json");
    LaunchSettings settings = settingsFor("main.csb");
    settings.setSearchFolders({"/search/one", "/search/two"});
    RuntimeManager* manager = RuntimeManager::getInstance();
    manager->applyLaunchSettings(settings);
    manager->launch();

    // Only the last four entries are checked, because the list may already hold earlier paths.
    const std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 4u);
    const std::vector<std::string> tail(paths.end() - 4, paths.end());
    // The project folder shows up twice, and each extra folder gains a trailing slash
    // ("/search/one" becomes "/search/one/").
    EXPECT_EQ(tail, (std::vector<std::string>{project, project, "/search/one/", "/search/two/"}));

    // A portrait project turns the landscape-shaped view size.
    EXPECT_EQ(view->getDesignResolutionSize().width, 640);
    // Portrait swaps the configured 960×640 into a design size of 640×960, and the layout root is
    // sized to that design size.
    EXPECT_EQ(view->getDesignResolutionSize().height, 960);
    EXPECT_EQ(view->getResolutionPolicy(), cocos2d::ResolutionPolicy::EXACT_FIT);
    cocos2d::Node* layout = shownLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getContentSize().width, 640);
    EXPECT_EQ(layout->getContentSize().height, 960);
    // A .csb entry reports its launch as "ccs"; this is the same value that later appears as the
    // ea field of the usage event.
    EXPECT_EQ(manager->launchEventName(), "ccs");
}

TEST_F(RuntimeServicesTest, AnEntryWithoutARuntimeRunsNothing) {
    RuntimeManager* manager = RuntimeManager::getInstance();
    manager->applyLaunchSettings(settingsFor("src/main.lua"));
    manager->selectRuntimeForEntry();
    ASSERT_EQ(manager->currentRuntime(), nullptr);
    // When no runtime is selected, runEntry leaves the Director with no running scene.
    manager->runEntry("");
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(RuntimeServicesTest, UsageEventsReachOnlyAConfiguredEndpoint) {
    PythonPeer sink("usage_sink.py", {});
    // The sink script prints "PORT <n>" once it listens; an empty result means it never got that
    // far.
    const std::string port = sink.waitForLine("PORT ");
    ASSERT_FALSE(port.empty()) << sink.transcript();
    const std::string endpoint = "http://127.0.0.1:" + port + "/collect";
    RuntimeManager* manager = RuntimeManager::getInstance();
    auto configure = [&](int enabled, const std::string& url) {
        manager->setUsageReportingEnabled(enabled);
        // The fixed device id makes the cid field predictable; with seed 0 it hashes to cfce6793.
        manager->setUsageReporting({url, "UA-1-1", [] { return std::string("guid-fixed-1234567890"); }});
    };

    const struct {
        int enabled;
        std::string url;
    } silent[] = {
        {0, endpoint},
        {1, ""},
        {1, "http://example.com/collect"},  // plain http off this machine
        {1, "http://127.0.0.1@example.com/collect"},
        {1, "ftp://127.0.0.1:" + port + "/collect"},
    };
    for (const auto& row : silent) {
        configure(row.enabled, row.url);
        EXPECT_FALSE(manager->sendUsageEvent("lua")) << row.url;
    }

    configure(1, endpoint);
    manager->applyLaunchSettings(settingsFor("main.csb"));
    manager->selectRuntimeForEntry();
    // The count of live Ref objects is taken before sending so the test can check that the request
    // releases everything it created.
    const unsigned long refs = cocos2d::testhooks::liveRefs();
    EXPECT_TRUE(manager->sendLaunchUsageEvent());
    ASSERT_TRUE(pumpUntil([&] { return !sink.linesWith("POST ").empty(); }));
    // The request reports to nobody and lets itself go once it is done.
    EXPECT_TRUE(pumpUntil([&] { return cocos2d::testhooks::liveRefs() == refs; }));

    // The engine version goes into the av form field with each space written as %20.
    std::string version;
    for (const char* c = cocos2d::cocos2dVersion(); *c; ++c)
        version += *c == ' ' ? std::string("%20") : std::string(1, *c);
    // Form fields in name order; cid is XXH32 (seed 0) of the device id.
    EXPECT_EQ(sink.linesWith("POST "),
              std::vector<std::string>{"/collect an=simulator&av=" + version +
                                       "&cid=cfce6793&ea=ccs&ec=win&t=event&tid=UA-1-1&v=1&"});
}

// The remote services in a process of their own: shutdown deletes the runtimes for good.
TEST_F(RuntimeServicesTest, RemoteServicesListenOnLoopbackAndShutdownStopsThem) {
    // The "threadsafe" style re-runs the test binary for the child, so the manager's threads and
    // shutdown only touch that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string failures;
            auto check = [&](bool ok, const char* what) {
                // Checks are gathered as text instead of gtest assertions; the child prints them
                // to stderr and exits with 1, and std::_Exit ends it without running static
                // destructors.
                if (!ok) failures += std::string(what) + "\n";
            };
            RuntimeManager* manager = RuntimeManager::getInstance();
            LaunchSettings settings = settingsFor("main.csb");
            settings.setDebuggerKind(LaunchSettings::kDebuggerCodeIDE);
            manager->applyLaunchSettings(settings);
            cocos2d::Console* console = Director::getInstance()->getConsole();
            for (int attempt = 0; attempt < 5 && !console->isListening(); ++attempt) {
                // A fresh port is tried on each attempt because another process may bind the one
                // just found free; the loop stops once the console listens.
                ConfigJsonReader::getInstance()->setConsolePort(freeLoopbackPort());
                manager->launch();
            }
            check(console->isListening(), "the console listens");
            check(console->getBindAddress() == "127.0.0.1", "on the loopback address");
            cocos2d::Scene* scene = Director::getInstance()->getRunningScene();
            check(scene && scene->getChildrenCount() == 1 &&
                      dynamic_cast<ConnectWaitLayer*>(scene->getChildren().at(0)) != nullptr,
                  "the wait screen is the scene");
            const int client = connectLoopback(console->getListeningPort());
            check(client >= 0, "a client connects");
            manager->selectRuntimeForEntry();
            check(manager->currentRuntime() != nullptr, "a runtime is chosen");

            manager->shutdown();
            check(!console->isListening(), "the console stopped");
            check(manager->currentRuntime() == nullptr, "no runtime after shutdown");
            manager->selectRuntimeForEntry();
            check(manager->currentRuntime() == nullptr, "the runtimes are gone");
            manager->runEntry("");  // logged, nothing runs
            char byte;
            check(client >= 0 && recv(client, &byte, 1, 0) == 0, "the client was disconnected");
            if (!failures.empty()) std::fprintf(stderr, "%s", failures.c_str());
            std::_Exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
