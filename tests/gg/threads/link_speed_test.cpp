// The link-speed test against game-server peers on loopback, through gg.NetTest and CTestLinkSpeed.
#include "GamePeerScenarios.h"
#include "gg_fixture.h"

#include "Socket/TestLinkSpeed.h"

#include <array>

namespace {

// One handler call: host, port and elapsed milliseconds.
struct Result {
    std::string host;
    int port = 0;
    int elapsed = 0;
};

// Addresses in 127.0.0.0/8 other than 127.0.0.1 reach the loopback interface, where no peer listens on
// them: the connection is refused at once.
std::string refusedHost(int i) {
    return "127.0.0." + std::to_string(2 + i);
}

}  // namespace

class LinkSpeedTest : public GgTest {
protected:
    void TearDown() override {
        // Every thread has posted and every item is freed before the next test.
        EXPECT_TRUE(pumpUntil([] { return CTestLinkSpeed::LiveItems() == 0; }, 15.0));
        GgTest::TearDown();
    }

    // The handler's calls as "host|port|ok" rows (ok: elapsed >= 0 and below the failure mark).
    std::string calls() {
        return results(
            "(function() local t = {} for i, c in ipairs(calls) do t[i] = c[1] .. '|' .. c[2] .. '|' .. "
            "tostring(c[3] >= 0 and c[3] < 99999) end return table.concat(t, ';') end)()");
    }

    void startNetTest(const std::string& hosts, int port) {
        // Resets `calls` first, so each test only sees its own handler calls. Hosts are joined
        // with '|' and pasted into single quotes, so they must not contain a quote.
        run("calls = {}; gg.NetTest('" + hosts + "', " + std::to_string(port) +
            ", function(host, port, ms) calls[#calls + 1] = {host, port, ms} end)");
    }

    int callCount() { return std::stoi(eval("#calls")); }
};

TEST_F(LinkSpeedTest, FirstAnsweringPeerWinsWithItsHostAndPort) {
    GamePeer silent(kSilentPeer);
    GamePeer answering(kAnsweringPeer);
    ASSERT_GT(silent.port(), 0);
    ASSERT_GT(answering.port(), 0);
    std::vector<Result> got;
    // Both entries are loopback; only the ports tell the two peers apart.
    const char hosts[2][32] = {"127.0.0.1", "127.0.0.1"};
    const std::uint16_t ports[2] = {static_cast<std::uint16_t>(silent.port()),
                                    static_cast<std::uint16_t>(answering.port())};
    CTestLinkSpeed* test = CTestLinkSpeed::getInstance();
    ASSERT_TRUE(test->Start(
        [&](const std::string& h, int p, int ms) {
            got.push_back({h, p, ms});
        },
        hosts, ports, 2));
    test->Launch();
    // Waits only for the first report; the silent peer is still under test at this point.
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].host, "127.0.0.1");
    EXPECT_EQ(got[0].port, answering.port());
    EXPECT_GE(got[0].elapsed, 0);
    EXPECT_LT(got[0].elapsed, CTestLinkSpeed::kFailedElapsed);
    // The silent peer's failure, about four seconds later, changes nothing.
    ASSERT_TRUE(pumpUntil([] { return CTestLinkSpeed::LiveItems() == 0; }));
    // The handler is called once per test even when a later item ends.
    EXPECT_EQ(got.size(), 1u);
    // The winning peer got exactly one probe, main 0 sub 3.
    EXPECT_EQ(answering.linesWith({"\"recv\"", "\"main\": 0", "\"sub\": 3"}).size(), 1u) << "one probe";
}

TEST_F(LinkSpeedTest, NetTestReportsTheAnsweringHostThroughTheHandler) {
    GamePeer answering(kAnsweringPeer);
    ASSERT_GT(answering.port(), 0);
    // The refused host comes first, and it adds no call of its own.
    startNetTest(refusedHost(0) + "|127.0.0.1", answering.port());
    ASSERT_TRUE(pumpUntil([&] { return callCount() > 0; }));
    EXPECT_EQ(calls(), "1:127.0.0.1|" + std::to_string(answering.port()) + "|true");
}

TEST_F(LinkSpeedTest, AllRefusedGivesTheFailureOnceAfterTheLast) {
    GamePeer answering(kAnsweringPeer);  // only to own a port number; its host is never asked
    ASSERT_GT(answering.port(), 0);
    startNetTest(refusedHost(0) + "|" + refusedHost(1) + "|" + refusedHost(2), answering.port());
    ASSERT_TRUE(pumpUntil([] { return CTestLinkSpeed::LiveItems() == 0; }));
    // The single failure report has an empty host, port 0 and, as the next line shows, elapsed -1.
    EXPECT_EQ(calls(), "1:|0|false");
    EXPECT_EQ(eval("calls[1][3]"), "-1");
}

TEST_F(LinkSpeedTest, AddressListRules) {
    struct Case {
        const char* name;
        std::string hosts;
        int port;
        int items;  // addresses under test right after the call
    };
    std::string twentyOne;
    for (int i = 0; i < 20; ++i)
        twentyOne += refusedHost(i) + "|";
    twentyOne += "127.0.0.1";  // the 21st address is ignored
    const Case cases[] = {
        {"duplicates are tested once", "127.0.0.1|127.0.0.1|" + refusedHost(0) + "|127.0.0.1", 1, 2},
        {"at most twenty addresses", twentyOne, 1, 20},
        {"empty pieces and short hosts are skipped", "|ab||" + refusedHost(0), 1, 1},
        {"port 0 leaves nothing to test", "127.0.0.1", 0, 0},
        {"a port beyond 16 bits names no server", "127.0.0.1", 65536 + 80, 0},
        {"only short hosts leave nothing to test", "ab|x|", 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Waits for the previous case's items to end, so LiveItems counts only this call's
        // addresses.
        ASSERT_TRUE(pumpUntil([] { return CTestLinkSpeed::LiveItems() == 0; }));
        startNetTest(c.hosts, c.port);
        // Read right after NetTest returns, before any pumping.
        EXPECT_EQ(CTestLinkSpeed::LiveItems(), c.items);
        if (c.items == 0) {
            EXPECT_EQ(calls(), "1:|0|false") << "answered before NetTest returned";
        }
    }
}

TEST_F(LinkSpeedTest, TestStartedFromTheHandlerRunsToItsEnd) {
    GamePeer first(kAnsweringPeer);
    GamePeer second(kAnsweringPeer);
    ASSERT_GT(first.port(), 0);
    ASSERT_GT(second.port(), 0);
    run("calls = {}; gg.NetTest('127.0.0.1', " + std::to_string(first.port()) +
        ", function(host, port, ms) calls[#calls + 1] = {host, port, ms}; gg.NetTest('127.0.0.1', " +
        std::to_string(second.port()) + ", function(h, p, m) calls[#calls + 1] = {h, p, m} end) end)");
    ASSERT_TRUE(pumpUntil([&] { return callCount() >= 2; }));
    // Both answers arrive, first port then second, each with a valid elapsed time.
    EXPECT_EQ(calls(), "1:127.0.0.1|" + std::to_string(first.port()) + "|true;127.0.0.1|" +
                           std::to_string(second.port()) + "|true");
}

TEST_F(LinkSpeedTest, FailureAnswerMayStartTheNextTest) {
    GamePeer answering(kAnsweringPeer);
    ASSERT_GT(answering.port(), 0);
    // The first test fails at once (port 0); its handler starts a real one.
    run("calls = {}; gg.NetTest('127.0.0.1', 0, function(host, port, ms) calls[#calls + 1] = {host, port, "
        "ms}; "
        "gg.NetTest('127.0.0.1', " +
        std::to_string(answering.port()) + ", function(h, p, m) calls[#calls + 1] = {h, p, m} end) end)");
    ASSERT_TRUE(pumpUntil([&] { return callCount() >= 2; }));
    // The immediate failure row comes first, then the answer from the test its handler started.
    EXPECT_EQ(calls(), "1:|0|false;127.0.0.1|" + std::to_string(answering.port()) + "|true");
}
