// The event hand-over queue.
#include "Socket/AsyncEvent.h"

#include "EngineScheduler.h"
#include "ProgramLog.h"

#include <cstring>

CAsyncEvent::~CAsyncEvent() {
    // The unschedule below also covers a queue that was never running; Clear then moves queued
    // buffers into the pool so the loop deletes each buffer once.
    if (_running) Stop();
    engineScheduler()->unschedule(CC_SCHEDULE_SELECTOR(CAsyncEvent::OnTick), this);
    Clear();
    std::lock_guard<std::mutex> lock(_mutex);
    for (tagAsyncEvent* e : _pool)
        delete e;
    _pool.clear();
}

void CAsyncEvent::SetEventCallBack(EventCallBack callback) {
    // An empty callback is logged but still stored; OnTick then delivers nothing.
    if (!callback) WriteDebugLine("%s", "EventCallBack != 0");
    _callback = std::move(callback);
}

bool CAsyncEvent::Start() {
    if (_running) return true;
    // Events posted before this start are dropped.
    Clear();
    engineScheduler()->schedule(CC_SCHEDULE_SELECTOR(CAsyncEvent::OnTick), this, 0.0f, false);
    // _running is set only after the tick is scheduled, so posts are refused until the drain
    // exists.
    _running = true;
    return true;
}

void CAsyncEvent::Stop() {
    if (!_running) return;
    Clear();
    engineScheduler()->unschedule(CC_SCHEDULE_SELECTOR(CAsyncEvent::OnTick), this);
    _running = false;
}

bool CAsyncEvent::PostAsyncEvent(std::uint16_t kind, const void* data, std::uint16_t size,
                                 std::uint32_t tag) {
    if (!_running) return false;
    if (size > tagAsyncEvent::EVENT_DATA_LEN) {
        WriteDebugLine("%s", "wDataSize <= tagAsyncEvent::EVENT_DATA_LEN");
        return false;
    }
    if (size > 0 && !data) {
        WriteDebugLine("%s", "pData != 0");
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    tagAsyncEvent* e;
    if (_pool.empty()) {
        // A new buffer is allocated only when none is free and fewer than
        // kQueuedEventsWithoutFreeBuffer events are waiting; otherwise the event is refused.
        if (_queue.size() >= kQueuedEventsWithoutFreeBuffer) {
            WriteDebugLine("m_PacketQueue Too Much");
            return false;
        }
        e = new tagAsyncEvent;
    } else {
        e = _pool.back();
        _pool.pop_back();
    }
    e->wEventKind = kind;
    e->wDataSize = size;
    e->tag = tag;
    if (size > 0) std::memcpy(e->cbData, data, size);
    _queue.push_back(e);
    return true;
}

void CAsyncEvent::OnTick(float) {
    if (!_callback) return;
    // At most kEventsPerFrame events are taken per tick; the rest wait for later frames.
    tagAsyncEvent* taken[kEventsPerFrame];
    std::size_t n = 0;
    {
        std::unique_lock<std::mutex> lock(_mutex, std::try_to_lock);
        if (!lock.owns_lock()) return;  // the poster holds it; try again next frame
        for (; n < kEventsPerFrame && !_queue.empty(); ++n) {
            taken[n] = _queue.front();
            _queue.pop_front();
        }
    }
    if (n == 0) return;
    // A copy: the callback may replace the callback (or close the connection, which stops this queue);
    // the taken events are still delivered.
    EventCallBack callback = _callback;
    // Delivered with the mutex released: a callback that calls Stop or Clear takes the same
    // non-recursive mutex, and posting threads are not held up meanwhile.
    for (std::size_t i = 0; i < n; ++i) {
        tagAsyncEvent* e = taken[i];
        callback(static_cast<std::uint16_t>(e->wEventKind), e->wDataSize ? e->cbData : nullptr,
                 static_cast<std::uint16_t>(e->wDataSize), e->tag);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // Taken buffers return to the pool only after delivery, since the data handed to the callback
    // points into them.
    _pool.insert(_pool.end(), taken, taken + n);
}

void CAsyncEvent::Clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _pool.insert(_pool.end(), _queue.begin(), _queue.end());
    _queue.clear();
}
