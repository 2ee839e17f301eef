// Records MessageBox notices through the sink the engine offers.
#include "MessageBoxRecorder.h"

#include "platform/MessageBox.h"

#include <mutex>

namespace cocos2d {
namespace testhooks {

struct MessageBoxRecorder::Record {
    std::mutex mutex;
    std::vector<Notice> notices;
};

MessageBoxRecorder::MessageBoxRecorder() : _record(std::make_shared<Record>()) {
    // The sink shares the record, so a notice delivered while the recorder goes cannot reach freed memory.
    detail::setMessageBoxSink([record = _record](const std::string& title, const std::string& message) {
        std::lock_guard<std::mutex> lock(record->mutex);
        record->notices.push_back(Notice{title, message});
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    detail::setMessageBoxSink(nullptr);
}

std::vector<MessageBoxRecorder::Notice> MessageBoxRecorder::take() {
    std::lock_guard<std::mutex> lock(_record->mutex);
    std::vector<Notice> taken;
    taken.swap(_record->notices);
    return taken;
}

}  // namespace testhooks
}  // namespace cocos2d
