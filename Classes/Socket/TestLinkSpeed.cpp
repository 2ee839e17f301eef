// The link-speed test: threads that connect and probe, and the main-thread decision on their results.
#include "Socket/TestLinkSpeed.h"

#include "EngineScheduler.h"
#include "MTNotificationQueue.h"

#include "base/NotificationCenter.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Counts tagIPInfoState objects alive through their constructor and destructor; read by LiveItems.
std::atomic<int> g_liveItems{0};

// Steady-clock milliseconds cut to 32 bits. Differences are taken unsigned, so a wrap between two
// readings still gives the right number of elapsed milliseconds.
std::uint32_t tickMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

tagIPInfoState::tagIPInfoState() {
    ++g_liveItems;
}

tagIPInfoState::~tagIPInfoState() {
    --g_liveItems;
}

void CTestComSocket::OnPacket(const std::uint8_t* packet, std::size_t size) {
    // Bytes 4-5 and 6-7 of the header are read as the main and sub command. Packets shorter than
    // SOCKET_HEAD_SIZE, or carrying any other command, are ignored.
    if (packet && size >= SOCKET_HEAD_SIZE && readU16(packet + 4) == KEEPALIVE_MAIN &&
        readU16(packet + 6) == KEEPALIVE_SERVER_ANSWER)
        _answered = true;
}

int CTestLinkSpeed::LiveItems() {
    return g_liveItems.load();
}

CTestLinkSpeed* CTestLinkSpeed::getInstance() {
    // The static initialiser runs once, so the observer is registered once.
    static CTestLinkSpeed* instance = [] {
        auto* test = new CTestLinkSpeed();
        cocos2d::__NotificationCenter::getInstance()->addObserver(
            test, static_cast<cocos2d::SEL_CallFuncO>(&CTestLinkSpeed::OnTestResult), kEvtNetOneTest,
            nullptr);
        return test;
    }();
    return instance;
}

CTestLinkSpeed::~CTestLinkSpeed() {
    StopAll();
    cocos2d::__NotificationCenter::getInstance()->removeObserver(this, kEvtNetOneTest);
}

bool CTestLinkSpeed::Start(ResultCallback callback, const char (*hosts)[kLinkTestHostSlot],
                           const std::uint16_t* ports, int count) {
    ResultCallback failed;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The previous list is dropped first. Items that were never launched are freed here;
        // launched ones live until OnTestResult, which finds them unlisted and only releases them.
        stopAllLocked();
        _callback = std::move(callback);
        // Null hosts or ports, or a count of 0 or less, leaves the list empty.
        for (int i = 0; hosts && ports && i < count; ++i) {
            const std::size_t length = strnlen(hosts[i], kLinkTestHostSlot);
            // For example, a slot "ab" (length 2) is skipped, while "abc" is kept.
            if (ports[i] == 0 || length <= 2) continue;
            const bool listed = std::any_of(_items.begin(), _items.end(), [&](const tagIPInfoState* item) {
                return item->port == ports[i] &&
                       std::strncmp(item->host, hosts[i], kLinkTestHostSlot - 1) == 0;
            });
            if (listed) continue;
            auto* item = new tagIPInfoState();
            // host starts zero-filled and at most slot-1 bytes are copied, so the zero terminator
            // survives even when the slot had none.
            std::memcpy(item->host, hosts[i], std::min(length, kLinkTestHostSlot - 1));
            item->port = ports[i];
            _items.push_back(item);
        }
        if (!_items.empty()) return true;
        stopAllLocked();
        failed = _callback;  // a copy: the callback may start a new test, which replaces _callback
    }
    // Called outside the lock.
    if (failed) failed("", 0, -1);
    return false;
}

void CTestLinkSpeed::Launch() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (tagIPInfoState* item : _items) {
        // The launched flag keeps a second Launch from starting duplicate threads.
        if (item->launched) continue;
        item->launched = true;
        // The raw item stays valid because stopAllLocked never frees launched items; only
        // OnTestResult releases them, after the post.
        std::thread(&CTestLinkSpeed::TestThread, item).detach();
    }
}

void CTestLinkSpeed::StopAll() {
    std::lock_guard<std::mutex> lock(_mutex);
    stopAllLocked();
}

void CTestLinkSpeed::stopAllLocked() {
    for (tagIPInfoState* item : _items) {
        if (!item->launched) item->release();  // no thread will ever post it
    }
    _items.clear();
}

bool CTestLinkSpeed::AllReported() {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::all_of(_items.begin(), _items.end(),
                       [](const tagIPInfoState* item) { return item->state == tagIPInfoState::kReported; });
}

// Runs off the main thread and writes only the item's state and elapsed before posting.
void CTestLinkSpeed::TestThread(tagIPInfoState* item) {
    auto* socket = new CTestComSocket();
    socket->SetAddress(item->host, item->port);
    // Stays kFailedElapsed when the connect fails, the connection drops, or no answer arrives in
    // time.
    int elapsed = kFailedElapsed;
    if (socket->Connect()) {
        item->state = tagIPInfoState::kConnected;
        const std::uint32_t t0 = tickMs();
        socket->SendCmd(KEEPALIVE_MAIN, KEEPALIVE_CLIENT_PROBE);
        socket->Poll();
        while (!socket->IsAnswered() && socket->IsConnected() &&
               static_cast<std::uint32_t>(tickMs() - t0) <=
                   static_cast<std::uint32_t>(kLinkTestAnswerTimeoutMs)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kLinkTestPollIntervalMs));
            socket->Poll();
        }
        // Checked after the loop, so an answer picked up by the last Poll still counts.
        if (socket->IsAnswered()) elapsed = static_cast<int>(tickMs() - t0);
    }
    item->elapsed = elapsed;
    socket->Disconnect();
    // The item now belongs to the main thread; this thread must not touch it again.
    MTNotificationQueue::getInstance()->postNotification(kEvtNetOneTest, item);
    // A Ref dies on the main thread: its death hooks touch the notification centre and the scheduler.
    engineScheduler()->performFunctionInCocosThread([socket] { socket->release(); });
}

void CTestLinkSpeed::OnTestResult(cocos2d::Ref* object) {
    auto* item = static_cast<tagIPInfoState*>(object);
    if (!item) return;
    ResultCallback call;
    std::string host;
    int port = 0;
    int elapsed = -1;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Marked even when unlisted, as an item from an earlier test is.
        item->state = tagIPInfoState::kReported;
        auto listed = std::find(_items.begin(), _items.end(), item);
        if (listed != _items.end()) {
            bool decided = false;
            // The first success decides the test with its host, port and time. A failure only
            // removes its item. With three addresses that all fail, the third failure empties the
            // list, none_of is then true, and the callback gets ("", 0, -1).
            if (item->elapsed != kFailedElapsed) {
                decided = true;
                host = item->host;
                port = item->port;
                elapsed = item->elapsed;
            } else {
                _items.erase(listed);
                decided = std::none_of(_items.begin(), _items.end(), [](const tagIPInfoState* other) {
                    return other->state != tagIPInfoState::kReported;
                });
            }
            if (decided) {
                // Decide, stop and unlock before calling: the callback may start the next test.
                stopAllLocked();
                call = _callback;
            }
        }
    }
    // Released after unlocking; this balances the reference taken at creation.
    item->release();
    if (call) call(host, port, elapsed);
}
