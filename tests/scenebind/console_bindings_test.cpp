// The engine's console driven from Lua: a command added by a script answers a TCP client on loopback; clients
// that vanish, send endless lines or never read do no harm; a script reaches only the console's own clients.
#include "CoreBindFixture.h"
#include "FramePump.h"
#include "LogCapture.h"

#include "base/Console.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

using namespace cocos2d;

namespace {

// A loopback client whose reads never block the frame loop.
class Client {
public:
    explicit Client(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { close(); }

    bool connected() const { return connected_; }
    void send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // Reads what has arrived; false once the console closed the connection.
    bool pump() {
        char buffer[4096];
        while (fd_ >= 0) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0) return true;
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closedByPeer_ = true;
                return false;
            }
            received_.append(buffer, static_cast<size_t>(n));
        }
        return false;
    }
    // Steps frames (the console's commands run on the main thread) until the text arrived.
    bool waitFor(const std::string& text) {
        return pumpUntil([&] {
            pump();
            return received_.find(text) != std::string::npos;
        });
    }
    bool waitForClose() {
        return pumpUntil([&] { return !pump() && closedByPeer_; });
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    const std::string& received() const { return received_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByPeer_ = false;
    std::string received_;
};

class ConsoleTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        run(R"(
            console = cc.Director:getInstance():getConsole()
            calls = {}
            console:addCommand({name = 'echo', help = 'repeats its arguments'}, function(fd, args)
                calls[#calls + 1] = args
                console:send(fd, 'echo:' .. args .. '\n')
            end)
            listening = console:listenOnTCP(0)
        )");
        ASSERT_EQ(eval("listening"), "true");
        port = Director::getInstance()->getConsole()->getListeningPort();
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        Director::getInstance()->getConsole()->stop();
        run("console, calls, listening = nil");
        CoreBindTest::TearDown();
    }
    int port = 0;
};

}  // namespace

TEST_F(ConsoleTest, ARegisteredCommandAnswersOnTheClientsConnection) {
    Client client(port);
    ASSERT_TRUE(client.connected());
    client.send("echo hello  world\r\n");
    ASSERT_TRUE(client.waitFor("\n"));
    EXPECT_EQ(client.received(), "echo:hello  world\n");
    client.send("help\n");
    ASSERT_TRUE(client.waitFor("help"));
    EXPECT_NE(client.received().find("echo - repeats its arguments"), std::string::npos);
    client.send("nosuch thing\n");
    ASSERT_TRUE(client.waitFor("Unknown command"));
    EXPECT_EQ(eval("#calls"), "1");
}

TEST_F(ConsoleTest, CommandsOfAClientThatLeftOrSentAnEndlessLineDoNoHarm) {
    {
        Client gone(port);
        gone.send("echo bye\n");
    }  // closed before the command runs: the answer finds no reader, and no signal ends the process
    pumpUntil([&] { return eval("#calls") == "1"; });
    EXPECT_EQ(eval("calls[1]"), "bye");

    Client flooding(port);
    flooding.send(std::string(ConsoleLimits().maxLineBytes + 4096, 'x'));
    EXPECT_TRUE(flooding.waitForClose());

    Client next(port);
    next.send("echo still here\n");
    EXPECT_TRUE(next.waitFor("echo:still here\n"));
}

TEST_F(ConsoleTest, AScriptsRepliesToAClientThatDoesNotReadNeverHoldUpTheFrames) {
    run(R"(
        console:addCommand({name = 'big'}, function(fd, args)
            console:send(fd, string.rep('y', 1024 * 1024))
        end)
    )");
    LogCapture log;
    auto droppedLines = [&log] { return log.count("replies unread"); };
    Client hog(port);
    std::string burst;
    for (int i = 0; i < 20; ++i)
        burst += "big\n";
    hog.send(burst);  // and never reads: 20 MiB of answers, far more than the system buffers hold
    // A frame that waited on the client would never end, as it never reads; once its unread answers pass the
    // limit it is let go, once. How long frames take meanwhile is measured in bench/console_bench.cpp.
    EXPECT_TRUE(pumpUntil([&] { return droppedLines() != 0; }, 120.0));
    Client next(port);
    next.send("echo still here\n");
    EXPECT_TRUE(next.waitFor("echo:still here\n"));
    EXPECT_EQ(droppedLines(), 1u);
}

TEST_F(ConsoleTest, AScriptCanSendOnlyToTheConsolesClients) {
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC), 0);
    run("console:send(" + std::to_string(pipeFds[1]) + ", 'leak')");
    char byte;
    EXPECT_EQ(::read(pipeFds[0], &byte, 1), -1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST_F(ConsoleTest, AddCommandTakesOnlyATableAndReturnsTheConsole) {
    EXPECT_EQ(eval("console:addCommand(5, function() calls[#calls + 1] = 'never' end) == console"), "true");
    run("console:addCommand({name = 'quiet'}, function(fd, args) console:send(fd, 'quiet[' .. args .. "
        "']\\n') end)");
    Client client(port);
    client.send("help\nquiet\n");
    ASSERT_TRUE(client.waitFor("quiet[]\n"));
    EXPECT_NE(client.received().find("\tquiet\n"), std::string::npos);
}

TEST_F(ConsoleTest, WrongArgumentCountsAndWaiting) {
    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"console:wait()", "cc.Console:wait has wrong number of arguments: 0, was expecting 1"},
        {"console:send(1)", "cc.Console:send has wrong number of arguments: 1, was expecting 2"},
        {"console:addCommand({})", "cc.Console:addCommand has wrong number of arguments: 1, was expecting 2"},
        {"cc.Console.wait(cc.Node:create(), 1)", "invalid 'self' in function 'cc.Console:wait'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    // A negative time taken by its size (or as a huge unsigned one) would stand still for half a minute or
    // more; not waiting at all takes no time however busy the machine is.
    auto start = std::chrono::steady_clock::now();
    run("console:wait(-30); console:wait(0)");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    start = std::chrono::steady_clock::now();
    run("console:wait(1)");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}
