// The hand-over queue from a network thread to the main thread, drained up to 20 events per frame.
#pragma once

#include "ClassesLimits.h"

#include "base/Ref.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

struct tagAsyncEvent {
    enum { EVENT_DATA_LEN = 2062 };
    std::uint32_t wEventKind;  // only the low 16 bits are meaningful
    std::uint32_t wDataSize;
    std::uint32_t tag;  // the poster's generation, so a consumer can drop events of an older connection
    std::uint8_t cbData[EVENT_DATA_LEN];
};

class CAsyncEvent : public cocos2d::Ref {
public:
    // kind, data (null when size is 0), size, tag given to PostAsyncEvent.
    using EventCallBack = std::function<void(std::uint16_t, const void*, std::uint16_t, std::uint32_t)>;

    CAsyncEvent() = default;
    ~CAsyncEvent() override;

    void SetEventCallBack(EventCallBack callback);
    // Starts the per-frame drain (queued events from before are dropped); true.
    bool Start();
    // Drops queued events and stops the drain.
    void Stop();

    // Any thread. False when stopped, when size exceeds EVENT_DATA_LEN, or when no buffer is free and
    // kQueuedEventsWithoutFreeBuffer events wait.
    bool PostAsyncEvent(std::uint16_t kind, const void* data, std::uint16_t size, std::uint32_t tag = 0);

    // Main thread, every frame while running.
    void OnTick(float elapsed);

    // Drops every queued event; the buffers return to the pool.
    void Clear();

private:
    EventCallBack _callback;
    std::atomic<bool> _running{false};
    std::mutex _mutex;
    std::deque<tagAsyncEvent*> _queue;
    std::vector<tagAsyncEvent*> _pool;  // free buffers, last returned first
};
