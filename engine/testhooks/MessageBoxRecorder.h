// Records the notices MessageBox shows, for tests; never linked into the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace testhooks {

// While it lives, every notice shown (on the main thread) is recorded. One recorder at a time.
class MessageBoxRecorder {
public:
    struct Notice {
        std::string title;
        std::string message;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The notices recorded so far, oldest first; taking them empties the record.
    std::vector<Notice> take();

private:
    struct Record;
    std::shared_ptr<Record> _record;
};

}  // namespace testhooks
}  // namespace cocos2d
