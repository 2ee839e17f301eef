// The cross-thread notification queue.
#include "MTNotificationQueue.h"

#include "base/NotificationCenter.h"

MTNotificationQueue* MTNotificationQueue::getInstance() {
    // A function-local static is initialised once even when several threads post first at the same
    // time.
    static MTNotificationQueue* instance = new MTNotificationQueue();
    return instance;
}

void MTNotificationQueue::postNotification(const std::string& name, cocos2d::Ref* object) {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.push_back(Entry{name, object});
}

// The count taken first bounds this drain, so observers that keep posting cannot keep it looping.
void MTNotificationQueue::dispatchNotifications(float) {
    std::size_t n;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        n = _entries.size();
    }
    for (; n > 0; --n) {
        Entry entry;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // This stops early if the queue holds fewer entries than were counted.
            if (_entries.empty()) return;
            entry = std::move(_entries.front());
            _entries.pop_front();
        }
        // Observers run without the lock, so they may post again.
        cocos2d::__NotificationCenter::getInstance()->postNotification(entry.name, entry.object);
    }
}
