// MessageBox: handed to the main thread through the scheduler, then logged and passed to the sink if one is
// set.
#include "platform/MessageBox.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <mutex>

namespace cocos2d {

namespace {
using Sink = std::function<void(const std::string&, const std::string&)>;

std::mutex sinkMutex;
Sink& sinkSlot() {
    static Sink sink;
    return sink;
}
}  // namespace

void MessageBox(const char* msg, const char* title) {
    Director::getInstance()->getScheduler()->performFunctionInCocosThread(
        [title = std::string(title ? title : ""), message = std::string(msg ? msg : "")] {
            log("%s: %s", title.c_str(), message.c_str());
            Sink sink;
            {
                std::lock_guard<std::mutex> lock(sinkMutex);
                sink = sinkSlot();
            }
            // Called without the lock, so the sink may itself show a notice or replace the sink.
            if (sink) sink(title, message);
        });
}

namespace detail {
void setMessageBoxSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    sinkSlot() = std::move(sink);
}
}  // namespace detail

}  // namespace cocos2d
