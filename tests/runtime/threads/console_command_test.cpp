// "sendrequest" from a TCP client on loopback: each command's framed reply, requests that get none, names
// that try to leave the upload folder, a client that leaves before its reply; and the console against
// Python peers that never read, flood it with lines or sit idle (how long frames take meanwhile is measured
// in bench/console_bench.cpp).
#include "RuntimeTestSupport.h"

#include "ConfigJsonReader.h"
#include "ConsoleCommand.h"
#include "FileUploadServer.h"
#include "PythonPeer.h"
#include "RuntimeManager.h"

#include "base/Console.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using cocos2d::Director;
using cocos2d::FileUtils;

// One console client; replies are read while the main thread's frames run the commands.
class ConsoleClient {
public:
    explicit ConsoleClient(int port) : _fd(connectLoopback(port)) {}
    ~ConsoleClient() { close(); }
    bool connected() const { return _fd >= 0; }
    void close() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }

    void request(const std::string& json) { raw("sendrequest " + json + "\n"); }
    void raw(const std::string& bytes) {
        ASSERT_EQ(::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }

    // The next reply frame whole ("" when none came in time); its JSON text through *json.
    std::string frame(std::string* json = nullptr) {
        std::string out;
        pumpUntil([&] {
            char buffer[65536];
            ssize_t n = ::recv(_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) _pending.append(buffer, static_cast<size_t>(n));
            const size_t colon = _pending.find(':');
            if (_pending.empty() || colon == std::string::npos) return false;
            const size_t length = std::strtoul(_pending.c_str() + 1, nullptr, 10);
            if (_pending.size() < colon + 1 + length) return false;
            out = _pending.substr(0, colon + 1 + length);
            if (json) *json = _pending.substr(colon + 1, length);
            _pending.erase(0, out.size());
            return true;
        });
        return out;
    }

    std::string reply(const std::string& request) {
        this->request(request);
        std::string json;
        frame(&json);
        return json;
    }

private:
    int _fd;
    std::string _pending;
};

class ConsoleCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder("console");
        FileUtils::getInstance()->setWritablePath(folder);
        FileUploadServer::destroyInstance();
        root = FileUploadServer::getInstance()->getWritePath();
        ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
        ConfigJsonReader* config = ConfigJsonReader::getInstance();
        config->setEntryFile("src/main.lua");
        config->setListenAddress("");
        // A port that was free a moment ago; another process may take it first, so a few are tried.
        cocos2d::Console* console = Director::getInstance()->getConsole();
        console->setLimits(cocos2d::ConsoleLimits());
        for (int attempt = 0; attempt < 5 && !console->isListening(); ++attempt) {
            config->setConsolePort(freeLoopbackPort());
            ConsoleCommand::getInstance()->startConsole();
        }
        ASSERT_TRUE(console->isListening());
        port = console->getListeningPort();
    }

    void TearDown() override {
        ConsoleCommand::destroyInstance();
        FileUploadServer::destroyInstance();
        ConfigJsonReader::purge();
        FileUtils::getInstance()->setWritablePath("");
        cocos2d::testhooks::resetDirector();
    }

    std::string folder, root;
    int port = 0;
};

TEST_F(ConsoleCommandTest, EachCommandIsAnsweredWithItsFramedReply) {
    ConsoleClient client(port);
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(Director::getInstance()->getConsole()->getBindAddress(), "127.0.0.1");

    const std::string version = R"({"cmd":"getversion","seq":7,"body":{"version":"2.0"},"code":0})";
    client.request(R"({"cmd":"getversion","seq":7})");
    EXPECT_EQ(client.frame(), "\x01" + std::to_string(version.size()) + ":" + version);

    FileUploadServer::getInstance()->recordFileIndexEntry("src/a.lua", 5);
    const struct {
        const char* request;
        const char* reply;
    } rows[] = {
        {R"({"cmd":"getplatform"})", R"({"cmd":"getplatform","body":{"platform":"WIN32"},"code":0})"},
        {R"({"cmd":"getEntryfile","seq":"s"})",
         R"({"cmd":"getEntryfile","seq":"s","body":{"entryfile":"src/main.lua"},"code":0})"},
        // "seq" comes back as sent, whatever it holds.
        {R"({"cmd":"getIP","seq":[1,{"x":null}]})",
         R"({"cmd":"getIP","seq":[1,{"x":null}],"body":{"IP":""},"code":0})"},
        {R"({"cmd":"getfileinfo"})", R"({"cmd":"getfileinfo","body":{"src/a.lua":"5"},"code":0})"},
        {R"({"cmd":"getfileinfo"})", R"({"cmd":"getfileinfo","body":{"src/a.lua":"5"},"code":0})"},
        {R"({"cmd":"usewritablepath","seq":2})", R"({"cmd":"usewritablepath","seq":2,"code":0})"},
        {R"({"cmd":"remove"})", R"({"cmd":"remove","code":0})"},
        {R"({"cmd":"remove","files":"a.lua"})", R"({"cmd":"remove","code":0})"},
        {R"({"cmd":"workdir"})", R"({"cmd":"workdir","code":0})"},
        {R"({"cmd":"writablePath","path":7})", R"({"cmd":"writablePath","code":0})"},
        // A Lua entry has no project runtime here: the reply carries what the request did.
        {R"({"cmd":"start-logic","seq":1})", R"({"cmd":"start-logic","seq":1})"},
        {R"({"cmd":"reload"})", R"({"cmd":"reload"})"},
        {R"({"cmd":"clearcompile"})", R"({"cmd":"clearcompile"})"},
        {R"({"cmd":"precompile"})", R"({"cmd":"precompile"})"},
        {R"({"cmd":"no-such-command","seq":null})", R"({"cmd":"no-such-command","seq":null})"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(client.reply(row.request), row.reply) << row.request;
}

TEST_F(ConsoleCommandTest, RequestsThatAreNotObjectsWithAStringCmdGetNoReply) {
    ConsoleClient client(port);
    ASSERT_TRUE(client.connected());
    const char* refused[] = {
        R"({"cmd":)",
        R"([1,2])",
        R"("getversion")",
        R"({"cmd":5})",
        R"({"seq":1})",
        R"({"cmd":"getversion"} x)",
        "",
    };
    for (const char* request : refused)
        client.request(request);
    // Replies keep the order of the requests, so the next frame is this one's.
    EXPECT_EQ(client.reply(R"({"cmd":"getplatform","seq":"after"})"),
              R"({"cmd":"getplatform","seq":"after","body":{"platform":"WIN32"},"code":0})");
}

TEST_F(ConsoleCommandTest, RemoveTouchesOnlyRegularFilesInsideTheUploadFolder) {
    ASSERT_EQ(mkdir((root + "sub").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root + "dir").c_str(), 0700), 0);
    writeFile(root + "present.txt", "x");
    writeFile(root + "sub/inner.txt", "x");
    writeFile(folder + "outside.txt", "keep");
    ASSERT_EQ(symlink((folder + "outside.txt").c_str(), (root + "link").c_str()), 0);
    ASSERT_EQ(symlink(folder.c_str(), (root + "up").c_str()), 0);
    FileUploadServer* server = FileUploadServer::getInstance();
    for (const char* name : {"present.txt", "absent.txt", "dir", "link"})
        server->recordFileIndexEntry(name, 1);

    ConsoleClient client(port);
    ASSERT_TRUE(client.connected());
    const std::string reply = client.reply(
        R"({"cmd":"remove","files":["present.txt","absent.txt","sub/inner.txt","../outside.txt","/etc/hostname",)"
        R"("sub\\inner.txt","","nul\u0000.txt","dir","link","up/outside.txt",3]})");
    EXPECT_EQ(reply,
              R"({"cmd":"remove","body":{"absent.txt":1,"../outside.txt":2,"/etc/hostname":2,)"
              R"("sub\\inner.txt":2,"":2,"nul\u0000.txt":2,"dir":2,"link":2,"up/outside.txt":2},"code":0})");
    EXPECT_FALSE(fileExists(root + "present.txt"));
    EXPECT_FALSE(fileExists(root + "sub/inner.txt"));
    EXPECT_EQ(readFile(folder + "outside.txt"), "keep");
    EXPECT_TRUE(fileExists(root + "link"));
    EXPECT_TRUE(fileExists("/etc/hostname"));

    // Index entries go with their files; those of files still there stay.
    EXPECT_EQ(client.reply(R"({"cmd":"getfileinfo"})"),
              R"({"cmd":"getfileinfo","body":{"link":"1","dir":"1"},"code":0})");
}

TEST_F(ConsoleCommandTest, WorkdirAndWritablePathSetTheEngineFolders) {
    ConsoleClient client(port);
    ASSERT_TRUE(client.connected());
    FileUtils* files = FileUtils::getInstance();
    const std::string rootBefore = files->getDefaultResourceRootPath();
    EXPECT_EQ(client.reply(R"({"cmd":"workdir","path":"/projects/lobby"})"),
              R"({"cmd":"workdir","body":{"path":"/projects/lobby"},"code":0})");
    EXPECT_EQ(files->getDefaultResourceRootPath(), "/projects/lobby/");
    const std::string writable = folder + "elsewhere/";
    EXPECT_EQ(client.reply(R"({"cmd":"writablePath","path":")" + writable + R"("})"),
              R"({"cmd":"writablePath","body":{"path":")" + writable + R"("},"code":0})");
    EXPECT_EQ(files->getWritablePath(), writable);
    files->setDefaultResourceRootPath(rootBefore);
}

TEST_F(ConsoleCommandTest, ShutdownappClosesTheWindowUnlessTheCloseHandlingKeepsIt) {
    auto* view = new cocos2d::GLView();
    Director::getInstance()->setOpenGLView(view);
    view->release();
    bool keep = true;
    view->setNativeEventFilter([&](cocos2d::NativeEvent& event) {
        return event.kind == cocos2d::NativeEvent::Kind::CloseRequest && keep;
    });
    ConsoleClient client(port);
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.reply(R"({"cmd":"shutdownapp"})"), R"({"cmd":"shutdownapp"})");
    EXPECT_FALSE(view->windowShouldClose());
    keep = false;
    EXPECT_EQ(client.reply(R"({"cmd":"shutdownapp","seq":9})"), R"({"cmd":"shutdownapp","seq":9})");
    EXPECT_TRUE(view->windowShouldClose());
    Director::getInstance()->setOpenGLView(nullptr);
}

TEST_F(ConsoleCommandTest, AClientThatLeavesBeforeItsReplyLeavesTheOthersServed) {
    // A reply of some tens of kilobytes, which the departed client will never read.
    FileUploadServer* server = FileUploadServer::getInstance();
    for (int i = 0; i < 2000; ++i)
        server->recordFileIndexEntry("src/file" + std::to_string(i) + ".lua", 1700000000u + i);
    {
        ConsoleClient leaving(port);
        ASSERT_TRUE(leaving.connected());
        leaving.request(R"({"cmd":"getfileinfo"})");
    }
    ConsoleClient staying(port);
    ASSERT_TRUE(staying.connected());
    EXPECT_EQ(staying.reply(R"({"cmd":"getversion"})"),
              R"({"cmd":"getversion","body":{"version":"2.0"},"code":0})");
}

const char kVersionReply[] = R"({"cmd":"getversion","body":{"version":"2.0"},"code":0})";

// Until a client that never reads passes the cap on its unread replies: its replies must first fill the
// kernel's buffers, some tens of them, and each takes a good part of a second to make under ThreadSanitizer
// on a busy machine.
constexpr double kPastTheCapSeconds = 300.0;

TEST_F(ConsoleCommandTest, AClientThatNeverReadsItsRepliesHoldsUpNeitherTheFramesNorTheOthers) {
    // Replies of some 150 KB each, as a large project's file index gives.
    FileUploadServer* server = FileUploadServer::getInstance();
    for (int i = 0; i < 5000; ++i)
        server->recordFileIndexEntry("src/module" + std::to_string(i) + ".lua", 1700000000u + i);
    for (int requests : {20, 200}) {
        SCOPED_TRACE(requests);
        LogCapture log;
        PythonPeer hog("console_client.py", {std::to_string(port), "unread", std::to_string(requests),
                                             R"(sendrequest {"cmd":"getfileinfo"})"});
        hog.waitForLine("SENT");
        ASSERT_EQ(hog.linesWith("SENT").size(), 1u) << hog.transcript();
        ConsoleClient polite(port);
        EXPECT_EQ(polite.reply(R"({"cmd":"getversion"})"), kVersionReply);
        // Ten times what the kernel holds for it: the hog passes the cap, and is told off once.
        if (requests == 200) {
            EXPECT_TRUE(pumpUntil([&] { return log.count("replies unread") > 0; }, kPastTheCapSeconds))
                << log.all();
            EXPECT_EQ(polite.reply(R"({"cmd":"getversion"})"), kVersionReply);
            EXPECT_EQ(log.count("replies unread"), 1u) << log.all();
        }
    }
}

TEST_F(ConsoleCommandTest, AFloodOfLinesFromOneClientLeavesTheOthersServed) {
    LogCapture log;
    PythonPeer flood("console_client.py", {std::to_string(port), "flood", "600000"});
    ConsoleClient polite(port);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(polite.reply(R"({"cmd":"getversion"})"), kVersionReply);
    // Its "Unknown command" answers pile up unread until the console gives up on it.
    EXPECT_TRUE(pumpUntil([&] { return log.count("replies unread") > 0; }, kPastTheCapSeconds)) << log.all();
    // Cut off, or done sending into the dead connection's buffers: either way it is not left hanging.
    EXPECT_TRUE(waitUntil([&] { return flood.lines().size() == 1; })) << flood.transcript();
    EXPECT_EQ(log.count("replies unread"), 1u) << log.all();
}

// Everything the console sent on a connection until it closed it (bounded wait).
std::string readUntilClosed(int fd) {
    std::string text;
    char buffer[256];
    waitUntil([&] {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
        return n == 0;
    });
    return text;
}

TEST_F(ConsoleCommandTest, IdleConnectionsGiveTheirPlacesToNewcomers) {
    cocos2d::Console* console = Director::getInstance()->getConsole();
    const size_t places = console->getLimits().maxClients;
    PythonPeer idle("console_client.py", {std::to_string(port), "idle", std::to_string(places)});
    ASSERT_EQ(idle.waitForLine("OPEN "), std::to_string(places)) << idle.transcript();

    // Every place is taken by a client idle for a moment only: the newcomer is told and let go.
    LogCapture log;
    const int turnedAway = connectLoopback(port);
    ASSERT_GE(turnedAway, 0);
    EXPECT_EQ(readUntilClosed(turnedAway), "Too many clients; try again later.\n");
    ::close(turnedAway);
    // The console's thread says so once it has let the newcomer go, which may be after the newcomer heard it.
    EXPECT_TRUE(waitUntil([&] { return log.count("newcomers are turned away") > 0; })) << log.all();
    EXPECT_EQ(log.count("newcomers are turned away"), 1u) << log.all();

    // Idle long enough, the longest idle gives way; idle past the time-out, every idle client goes.
    cocos2d::ConsoleLimits limits;
    limits.idleBeforeEviction = std::chrono::milliseconds(100);
    limits.idleTimeout = std::chrono::milliseconds(3000);
    console->setLimits(limits);
    std::this_thread::sleep_for(limits.idleBeforeEviction);
    ConsoleClient newcomer(port);
    EXPECT_EQ(newcomer.reply(R"({"cmd":"getversion"})"), kVersionReply);
    EXPECT_EQ(log.count("makes room"), 1u) << log.all();
    EXPECT_TRUE(waitUntil([&] { return log.count("idle for") >= places - 1; })) << log.all();
    idle.closeInput();
    EXPECT_EQ(idle.waitForLine("CLOSED "), std::to_string(places)) << idle.transcript();
}

TEST_F(ConsoleCommandTest, ABurstOfCommandsIsServedAFewPerFrame) {
    cocos2d::Console* console = Director::getInstance()->getConsole();
    std::map<unsigned, size_t> perFrame;
    size_t total = 0;
    console->addCommand({"tick", "counts the frames that run it", [&](int, const std::string&) {
                             ++perFrame[cocos2d::testhooks::frames()];
                             ++total;
                         }});
    ConsoleClient client(port);
    std::string burst;
    for (int i = 0; i < 200; ++i)
        burst += "tick\n";
    client.raw(burst);
    EXPECT_TRUE(pumpUntil([&] { return total == 200; }));
    size_t most = 0;
    for (const auto& frame : perFrame)
        most = std::max(most, frame.second);
    EXPECT_EQ(most, console->getLimits().maxCommandsPerFrame);
    console->addCommand({"tick", "", nullptr});  // the console outlives this test's counters
}

TEST_F(ConsoleCommandTest, APortThatCannotBeBoundIsReportedAndTheIndexStillLoads) {
    ConsoleCommand::getInstance()->stopConsole();
    int taken = 0;
    const int holder = openLoopbackListener(&taken);
    ASSERT_GE(holder, 0);
    writeFile(root + "fileinfo_debug.json", R"({"src/a.lua":"7"})");
    ConfigJsonReader::getInstance()->setConsolePort(taken);
    LogCapture log;
    ConsoleCommand::getInstance()->startConsole();
    EXPECT_FALSE(Director::getInstance()->getConsole()->isListening());
    EXPECT_EQ(log.count("runtime console: not listening on 127.0.0.1 port " + std::to_string(taken)), 1u)
        << log.all();
    rapidjson::Document body;
    body.SetObject();
    FileUploadServer::getInstance()->copyFileIndex(body, body.GetAllocator());
    EXPECT_TRUE(body.HasMember("src/a.lua"));
    ::close(holder);
}

}  // namespace
