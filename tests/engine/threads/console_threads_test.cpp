// The line console across threads: clients on their own threads get their own answers from commands that run
// on the main thread; a console stopped with clients connected and commands queued ends cleanly.
#include "base/Console.h"
#include "base/Director.h"
#include "base/Scheduler.h"

#include "FramePump.h"
#include "Loopback.h"
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// Reads until `count` newlines arrived or 10 s passed.
std::string readLines(int fd, int count) {
    std::string got;
    // One deadline bounds the whole read, so a server that never answers cannot hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char buffer[256];
    while (std::chrono::steady_clock::now() < deadline &&
           static_cast<int>(std::count(got.begin(), got.end(), '\n')) < count) {
        pollfd p{fd, POLLIN, 0};
        // The 50 ms poll timeout rechecks the deadline even while nothing arrives; a poll error is
        // treated like a timeout.
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero means the peer closed and negative means an error; either ends the read with what
        // arrived, so a socket closed before any data gives "".
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

}  // namespace

TEST(ConsoleThreads, ClientsOnTheirOwnThreadsGetTheirOwnAnswers) {
    auto* console = new Console();
    std::atomic<int> calls{0};
    // Taken before any client starts, so the command can tell whether it ran on the thread that
    // pumps frames.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> offMainThread{false};
    // "twice 3" answers "33\n": args is the text after the command name, written twice.
    console->addCommand({"twice", "", [&](int fd, const std::string& args) {
                             if (std::this_thread::get_id() != mainThread) offMainThread = true;
                             ++calls;
                             console->send(fd, args + args + "\n");
                         }});
    // Port 0 lets the system pick a free port, read back on the next line.
    ASSERT_TRUE(console->listenOnTCP(0));
    const int port = console->getListeningPort();

    constexpr int kClients = 6, kCommands = 20;
    std::vector<std::string> answers(kClients);
    std::atomic<int> done{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // Each client sends its 20 requests in one send and then waits for 20 lines; only thread c
        // writes answers[c], and it is read after join.
        clients.emplace_back([&, c] {
            int fd = connectLoopback(port);
            if (fd >= 0) {
                std::string request;
                for (int i = 0; i < kCommands; ++i)
                    request += "twice " + std::to_string(c) + "\n";
                ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
                answers[c] = readLines(fd, kCommands);
                ::close(fd);
            }
            // Counted even when connect fails, so the pump below still stops; that client's empty
            // answer then fails the check at the end.
            ++done;
        });
    }
    // The main thread keeps pumping frames while the clients wait, because commands run only
    // there; 20.0 bounds the wait.
    pumpUntil([&] { return done.load() == kClients; }, 20.0);
    for (auto& t : clients)
        t.join();
    EXPECT_FALSE(offMainThread.load());
    // 6 clients × 20 commands = 120 calls, so no line was lost or run twice.
    EXPECT_EQ(calls.load(), kClients * kCommands);
    for (int c = 0; c < kClients; ++c) {
        std::string expected;
        for (int i = 0; i < kCommands; ++i)
            expected += std::to_string(c) + std::to_string(c) + "\n";
        EXPECT_EQ(answers[c], expected) << "client " << c;
    }
    console->stop();
    console->release();
}

TEST(ConsoleThreads, StoppingWithClientsAndQueuedCommandsEndsCleanly) {
    auto* console = new Console();
    std::atomic<int> calls{0};
    console->addCommand({"count", "", [&](int, const std::string&) { ++calls; }});
    ASSERT_TRUE(console->listenOnTCP(0));
    std::vector<int> fds;
    for (int i = 0; i < 4; ++i) {
        int fd = connectLoopback(console->getListeningPort());
        ASSERT_GE(fd, 0);
        ::send(fd, "count\ncount\n", 12, MSG_NOSIGNAL);
        fds.push_back(fd);
    }
    // Give the console's thread the lines, then stop before the main thread runs the queued commands.
    waitUntil([&] { return console->getQueuedCommandCount() >= 8; }, 10.0);
    // No frame has run yet, so all eight commands are still queued when the console stops.
    console->stop();
    EXPECT_FALSE(console->isListening());
    // One frame runs so the queued commands would execute if stop had kept them.
    testhooks::stepFrame();
    EXPECT_EQ(calls.load(), 0);  // commands of a stopped console are dropped
    for (int fd : fds) {
        // Each client reads "" because the console closed its socket without sending anything.
        EXPECT_EQ(readLines(fd, 1), "");  // closed by the console
        ::close(fd);
    }
    console->release();
}
