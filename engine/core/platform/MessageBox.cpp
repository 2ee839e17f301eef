// MessageBox: handed to the main thread through the scheduler, then logged and recorded.
#include "platform/MessageBox.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <mutex>

namespace cocos2d {

namespace {
std::mutex recordsMutex;
std::vector<detail::MessageBoxRecord>& records() {
    static std::vector<detail::MessageBoxRecord> list;
    return list;
}
}  // namespace

void MessageBox(const char* msg, const char* title) {
    detail::MessageBoxRecord record{title ? title : "", msg ? msg : ""};
    Director::getInstance()->getScheduler()->performFunctionInCocosThread([record = std::move(record)] {
        log("%s: %s", record.title.c_str(), record.message.c_str());
        std::lock_guard<std::mutex> lock(recordsMutex);
        records().push_back(record);
    });
}

namespace detail {
std::vector<MessageBoxRecord> takeMessageBoxRecords() {
    std::lock_guard<std::mutex> lock(recordsMutex);
    std::vector<MessageBoxRecord> taken;
    taken.swap(records());
    return taken;
}
}  // namespace detail

}  // namespace cocos2d
