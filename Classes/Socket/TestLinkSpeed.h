// The link-speed test: every address at once, one thread each; the first server to answer the probe wins.
#pragma once

#include "Socket/ComSocket.h"

#include "base/Ref.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

constexpr const char* kEvtNetOneTest = "EVT_NET_ONE_TEST";

// One address under test. Created on the main thread, written by its test thread until posted, freed on the
// main thread when its result arrives (or by StopAll when it was never launched).
struct tagIPInfoState : public cocos2d::Ref {
    static constexpr int kWaiting = 0;
    static constexpr int kConnected = 1;
    static constexpr int kReported = 2;

    tagIPInfoState();
    ~tagIPInfoState() override;

    std::atomic<int> state{kWaiting};
    int elapsed = 0;  // ms from the probe to its answer; kFailedElapsed when it failed
    char host[kLinkTestHostSlot] = {};
    std::uint16_t port = 0;
    bool launched = false;  // main thread only
};

// The socket of one test thread: it only notes the probe's answer.
class CTestComSocket : public ComSocket {
public:
    CTestComSocket() { SetKind(COM_SOCKET_LINK_TEST); }
    void OnPacket(const std::uint8_t* packet, std::size_t size) override;
    bool IsAnswered() const { return _answered; }

private:
    bool _answered = false;
};

class CTestLinkSpeed : public cocos2d::Ref {
public:
    using ResultCallback = std::function<void(const std::string& host, int port, int elapsed)>;

    static constexpr int kFailedElapsed = 99999;

    // The process-wide test, observing "EVT_NET_ONE_TEST" from its creation. Main thread.
    static CTestLinkSpeed* getInstance();

    // Starts a new test over count slots (hosts of 32 bytes with a terminating zero). Slots with port 0, a
    // host of 2 characters or fewer, or a host and port already listed are skipped. Without any address the
    // callback gets ("", 0, -1) before Start returns false.
    bool Start(ResultCallback callback, const char (*hosts)[kLinkTestHostSlot], const std::uint16_t* ports,
               int count);
    // One detached thread per listed address.
    void Launch();
    // Forgets the list: launched items are freed when their results arrive, the others at once.
    void StopAll();
    // Main thread, from the notification centre.
    void OnTestResult(cocos2d::Ref* item);
    bool AllReported();

    ~CTestLinkSpeed() override;

    // Items alive in the process (listed, running or posted); for tests and diagnostics.
    static int LiveItems();

private:
    CTestLinkSpeed() = default;
    void stopAllLocked();
    static void TestThread(tagIPInfoState* item);

    ResultCallback _callback;
    std::mutex _mutex;
    std::vector<tagIPInfoState*> _items;
};
