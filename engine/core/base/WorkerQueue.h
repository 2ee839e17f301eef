// Slow work of one owner (hashing, unpacking) run in order on a thread of its own, each result handed back
// on the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace cocos2d {

// Main thread only. Jobs run one at a time in the order posted. What a job returns is run on the main thread
// through the scheduler's main-thread queue, never inside post and never after the queue is gone.
class WorkerQueue {
public:
    // `cancelled` is raised when the queue goes; a long job polls it and ends early.
    using Job = std::function<std::function<void()>(const std::atomic<bool>& cancelled)>;

    WorkerQueue();
    // Forgets the jobs not started and waits for the running one, which has been told to stop.
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    void post(Job job);

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

}  // namespace cocos2d
