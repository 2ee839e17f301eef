// Notifications posted by worker threads and delivered on the main thread through the notification centre.
#pragma once

#include "base/Ref.h"

#include <deque>
#include <mutex>
#include <string>

class MTNotificationQueue : public cocos2d::Ref {
public:
    // The process-wide queue, created on first use from any thread and never released.
    static MTNotificationQueue* getInstance();

    // Any thread. The object is not retained: the poster keeps it alive until it has been delivered.
    void postNotification(const std::string& name, cocos2d::Ref* object);

    // Main thread (scheduled by the main scene). Delivers the entries present when it starts, oldest first;
    // entries posted meanwhile (also by observers) wait for the next drain.
    void dispatchNotifications(float elapsed);

private:
    MTNotificationQueue() = default;

    struct Entry {
        std::string name;
        cocos2d::Ref* object;
    };
    std::mutex _mutex;
    std::deque<Entry> _entries;
};
