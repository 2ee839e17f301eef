// WorkerQueue: one thread, started with the first job, and an owner flag the main-thread results check.
#include "base/WorkerQueue.h"

#include "base/Director.h"
#include "base/Scheduler.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace cocos2d {

struct WorkerQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;   // guarded by mutex
    bool stopping = false;  // guarded by mutex
    std::atomic<bool> cancelled{false};
    bool alive = true;  // main thread only: false once the queue is gone
    std::thread worker;

    static void run(const std::shared_ptr<Shared>& self) {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(self->mutex);
                self->wake.wait(lock, [&self] { return self->stopping || !self->jobs.empty(); });
                if (self->stopping) return;
                job = std::move(self->jobs.front());
                self->jobs.pop_front();
            }
            std::function<void()> result = job(self->cancelled);
            if (self->cancelled.load() || !result) continue;
            Director::getInstance()->getScheduler()->performFunctionInCocosThread(
                [self, result = std::move(result)] {
                    if (self->alive) result();
                });
        }
    }
};

WorkerQueue::WorkerQueue() : _shared(std::make_shared<Shared>()) {
    Director::getInstance();  // made here, on the main thread, before the worker can post to it
}

WorkerQueue::~WorkerQueue() {
    _shared->alive = false;
    _shared->cancelled.store(true);
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->stopping = true;
        _shared->jobs.clear();
    }
    _shared->wake.notify_all();
    if (_shared->worker.joinable()) _shared->worker.join();
}

void WorkerQueue::post(Job job) {
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->jobs.push_back(std::move(job));
    }
    if (!_shared->worker.joinable())
        _shared->worker = std::thread([shared = _shared] { Shared::run(shared); });
    _shared->wake.notify_one();
}

}  // namespace cocos2d
